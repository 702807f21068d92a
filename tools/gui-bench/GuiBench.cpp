// Times what a user waits for in the real program, on real-size files:
//   vornak_gui_bench VORNAK_EXE HOSTS_FILE DOMAIN_LIST
// - "Ouvrir fichier (format Hosts)": from confirming the open dialog to the status line showing the
//   count, then the pause until the main window is back (the program pauses about a second there);
//   how many different counts the loading window showed meanwhile;
// - Command6 on the domain list: from the dialog to the count, then "Trier" to its caption;
// - scrolling the block list from its first row to its last.
// Prints one line per figure, key=value, seconds. Runs under Wine in the program's prefix.
#include <windows.h>
// Needs the types of windows.h first.
#include <commctrl.h>

#include <cstdio>
#include <set>
#include <string>

#include "tools/e2e-driver/Driver.h"
#include "tools/gui-bench/BenchClock.h"
#include "ui/ControlIds.h"

namespace {

constexpr int kTimeoutMs = 600000;

// Polls finely: the figures are seconds, a 20 ms poll would blur them.
template <typename Condition, typename Meanwhile>
bool Await(Condition condition, Meanwhile meanwhile) {
    const double deadline = Seconds() + kTimeoutMs / 1000.0;
    while (!condition()) {
        meanwhile();
        if (Seconds() > deadline) {
            return false;
        }
        Sleep(2);
    }
    return true;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

int Fail(const char* what) {
    std::fprintf(stderr, "gui bench: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);  // each figure shows as soon as it is known
    if (argc != 4) {
        return Fail("usage: vornak_gui_bench VORNAK_EXE HOSTS_FILE DOMAIN_LIST");
    }
    e2e::Program vornak = e2e::Program::Start(argv[1]);
    const e2e::Window main = e2e::WaitForTopWindow(vornak.Id(), "Vornak", 30000, window_classes::Form1);
    if (main == 0) {
        return Fail("no main window");
    }
    const e2e::Window status = e2e::Child(main, ids::Label1);
    const auto nothing = [] {};

    // Ouvrir.
    e2e::PostCommand(main, ids::Ouvrir);
    if (!e2e::ChooseInDialog(vornak.Id(), "Vornak", argv[2], 30000)) {
        return Fail("no open dialog");
    }
    const double chosen = Seconds();
    std::set<std::string> counts;
    const auto watchCounts = [&] {
        if (const e2e::Window loading = e2e::FindTopWindow(vornak.Id(), "Form3", window_classes::Form3)) {
            counts.insert(e2e::Text(e2e::Child(loading, ids::LoadingLabel2)));
        }
    };
    if (!Await([&] { return EndsWith(e2e::Text(status), " Adresses chargees"); }, watchCounts)) {
        return Fail("the load did not end");
    }
    const double counted = Seconds();
    if (!Await([&] { return e2e::IsVisible(main) && e2e::IsEnabled(main); }, nothing)) {
        return Fail("the main window did not come back");
    }
    const double back = Seconds();
    const int rows = e2e::ListViewCount(e2e::Child(main, ids::ListView1));
    std::printf("ouvrir status=\"%s\" read_to_count_s=%.3f pause_and_return_s=%.3f loading_counts_seen=%zu\n",
                e2e::Text(status).c_str(), counted - chosen, back - counted, counts.size());

    // Scrolling the whole block list: the list is virtual, so this costs what one screen costs.
    const HWND list = reinterpret_cast<HWND>(e2e::Child(main, ids::ListView1));
    const double scrollStart = Seconds();
    SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(rows - 1), FALSE);
    UpdateWindow(list);
    SendMessageA(list, LVM_ENSUREVISIBLE, 0, FALSE);
    std::printf("scroll rows=%d end_and_back_s=%.3f\n", rows, Seconds() - scrollStart);

    // Command6, then Trier. The status line leaves its count from the first load while this one runs.
    const std::string before = e2e::Text(status);
    if (!e2e::PressButton(e2e::Child(main, ids::CommandId(6))) ||
        !e2e::ChooseInDialog(vornak.Id(), "Vornak", argv[3], 30000)) {
        return Fail("no open dialog for Command6");
    }
    const double listChosen = Seconds();
    const e2e::Window trier = e2e::Child(main, ids::CommandId(2));
    if (!Await(
            [&] {
                const std::string now = e2e::Text(status);
                return now != before && EndsWith(now, " Adresses chargees") && e2e::IsEnabled(main);
            },
            nothing)) {
        return Fail("the domain list load did not end");
    }
    const double listLoaded = Seconds();
    const std::string loadedStatus = e2e::Text(status);
    e2e::PressButton(trier);
    if (!Await([&] { return e2e::IsEnabled(main) && EndsWith(e2e::Text(status), " Adresses triees"); },
               nothing)) {
        return Fail("the sort did not end");
    }
    const double sorted = Seconds();
    std::printf("command6 status=\"%s\" load_s=%.3f\ntrier status=\"%s\" sort_s=%.3f\n", loadedStatus.c_str(),
                listLoaded - listChosen, e2e::Text(status).c_str(), sorted - listLoaded);

    e2e::PostClose(main);
    vornak.WaitForExit(30000);
    return 0;
}
