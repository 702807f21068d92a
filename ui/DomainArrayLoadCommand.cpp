// Command6, "Charger un fichier(nom de domaines seulement)": loads a list into the domain array.

#include <exception>
#include <new>
#include <span>
#include <string>

#include "core/Text.h"
#include "core/Yield.h"
#include "readers/DomainArrayLoader.h"
#include "ui/AttributeError.h"
#include "ui/LockCommand.h"
#include "ui/MainCommands.h"
#include "ui/OutOfMemory.h"
#include "ui/Texts.h"

namespace {

// One look at each element's length, a run of elements at a time: the array may hold millions.
int32_t NonEmptyCount(const TextArray& array) {
    int32_t count = 0;
    array.ForEachRun(0, array.Size(), [&](std::span<const TextArray::Element> run, size_t) {
        for (const TextArray::Element& element : run) {
            count += element.length != 0 ? 1 : 0;
        }
    });
    return count;
}

}  // namespace

// The domain array load: the main window stays visible and refuses input; no loading window.
// Every load empties the duplicates of the last sort, also when the dialog is cancelled. A load
// that runs out of memory has undone itself; the status line returns to what it said.
void MainCommands::LoadDomainArrayFile() {
    desktop_.SetMainInput(false);
    const std::string statusBefore = desktop_.GetStatusText();
    try {
        data_.PathA = desktop_.ShowOpenDialog(texts::TextFiles, texts::TextPattern);
        data_.DuplicateArray.Erase();
        YieldToUi();
        if (!data_.PathA.empty()) {
            ClearAttributesBeforeReading(system_, data_.PathA);
            desktop_.SetStatusText(texts::Loading);
            LoadDomainArray(data_.PathA, data_.DomainArray, data_.ErrorArray,
                            FirstFreeIndex(data_.DomainArray), FirstFreeIndex(data_.ErrorArray));
            ++data_.LoadCount;
            desktop_.SetStatusText(Decimal(NonEmptyCount(data_.DomainArray)) + texts::LoadedSuffix);
            RefreshLockCaption(system_, desktop_, data_.HostsPath);
            desktop_.EnableControl(Control::Command2);
        }
    } catch (const std::bad_alloc&) {
        desktop_.SetStatusText(statusBefore);
        ShowOutOfMemory(desktop_);
    } catch (const std::exception&) {
    }
    desktop_.SetMainInput(true);
}
