// Times what a user waits for in the lists of the real program, on a list of millions of rows:
//   vornak_list_bench VORNAK_EXE HOSTS_FILE
// - find by typing: a key press whose search goes through every row before it finds the one row
//   that matches, just above the focused one: the first (which makes the rows' keys) and four
//   more; then a text whose first two letters many names share, so that the search reads the
//   names of all of them;
// - removing the first million rows (selected with Shift, which the list control under Wine takes
//   minutes for, reported apart): from Delete to the question, and from OK to the new count and
//   the focus shown, with the longest time the window left a message unanswered meanwhile.
// Prints one line per figure, key=value, seconds. Runs under Wine in the program's prefix.
#include <windows.h>
// Needs the types of windows.h first.
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/e2e-driver/Driver.h"
#include "tools/gui-bench/BenchClock.h"
#include "ui/ControlIds.h"
#include "ui/TypeAhead.h"

namespace {

constexpr int kTimeoutMs = 900000;  // selecting a million rows takes the list control minutes
constexpr int kRemoved = 1000000;

// Polls finely, and keeps the longest single poll: each asks the program across processes, so
// one that waits long is a time the window did not answer.
template <typename Condition>
bool Await(Condition condition, double* longestPoll = nullptr) {
    const double deadline = Seconds() + kTimeoutMs / 1000.0;
    for (;;) {
        const double asked = Seconds();
        const bool met = condition();
        if (longestPoll != nullptr) {
            *longestPoll = std::max(*longestPoll, Seconds() - asked);
        }
        if (met) {
            return true;
        }
        if (Seconds() > deadline) {
            return false;
        }
        Sleep(1);
    }
}

int Fail(const char* what) {
    std::fprintf(stderr, "list bench: %s\n", what);
    return 1;
}

class Bench {
public:
    Bench(e2e::Window main, e2e::Window list) : main_(main), list_(list) {}

    int Focused() const { return e2e::ListViewNext(list_, -1, LVNI_FOCUSED); }
    bool FocusOn(int row) const {
        return Await([&] { return Focused() == row; });
    }
    // The focus alone moved: Down, which also selects, takes the list control under Wine seconds
    // on ten million rows while a row is selected.
    bool FocusSecondRow() const {
        return e2e::ListViewSetState(list_, 1, LVIS_FOCUSED, LVIS_FOCUSED) && FocusOn(1);
    }

    // F2 on the focused row, the text, Return: the row's name once the edit has ended.
    bool Rename(int row, const std::string& name) const {
        e2e::PressKey(VK_F2);
        e2e::Window edit = 0;
        if (!Await([&] { return (edit = e2e::ListViewEditControl(list_)) != 0; })) {
            return false;
        }
        e2e::SetText(edit, name);
        e2e::PressKey(VK_RETURN);
        return Await([&] { return e2e::ListViewText(list_, row, 0) == name; });
    }

    // The key, from the row below row 0, until the focus has gone round to row 0.
    double FindRowZero(int key) const {
        const double pressed = Seconds();
        e2e::SendKey(key);
        return FocusOn(0) ? Seconds() - pressed : -1;
    }

    e2e::Window main_;
    e2e::Window list_;
};

void PrintSeconds(const char* name, double value) { std::printf(" %s=%.3f", name, value); }

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    if (argc != 3) {
        return Fail("usage: vornak_list_bench VORNAK_EXE HOSTS_FILE");
    }
    e2e::Program vornak = e2e::Program::Start(argv[1]);
    const e2e::Window main = e2e::WaitForTopWindow(vornak.Id(), "Vornak", 30000, window_classes::Form1);
    if (main == 0) {
        return Fail("no main window");
    }
    e2e::PostCommand(main, ids::Ouvrir);
    if (!e2e::ChooseInDialog(vornak.Id(), "Vornak", argv[2], 30000)) {
        return Fail("no open dialog");
    }
    const e2e::Window status = e2e::Child(main, ids::Label1);
    if (!Await([&] {
            const std::string text = e2e::Text(status);
            return text.find(" Adresses chargees") != std::string::npos && e2e::IsVisible(main) &&
                   e2e::IsEnabled(main);
        })) {
        return Fail("the load did not end");
    }
    const e2e::Window list = e2e::Child(main, ids::ListView1);
    const int rows = e2e::ListViewCount(list);
    Bench bench(main, list);
    if (!e2e::BringToFront(main) || !Await([&] {
            if (e2e::FocusedControl(main) == list) {
                return true;
            }
            e2e::PressTab(1);
            return false;
        })) {
        return Fail("ListView1 took no focus");
    }

    // One row, the first, that nothing else starts like: each search goes through every row below
    // the focused one, then round to it. A letter typed again within the type-ahead interval
    // searches from the row after the focused one: the same way round.
    e2e::PressKey(VK_HOME);
    if (!bench.FocusOn(0) || !bench.Rename(0, "=findme.example")) {
        return Fail("no rename of the first row");
    }
    std::printf("find rows=%d", rows);
    for (int press = 0; press < 5; ++press) {
        if (!bench.FocusSecondRow()) {
            return Fail("no focus on the second row");
        }
        PrintSeconds(press == 0 ? "first_key_s" : "key_s", bench.FindRowZero(VK_OEM_PLUS));
    }
    // "ad=": the names of every row whose name starts with "ad" are read.
    if (!bench.Rename(0, "ad=findme.example")) {
        return Fail("no second rename");
    }
    if (!bench.FocusSecondRow()) {
        return Fail("no focus on the second row");
    }
    Sleep(TypeAheadInterval(GetDoubleClickTime()) + 200);  // a pause: a new text
    e2e::PressKey('A');
    e2e::PressKey('D');
    PrintSeconds("shared_two_letters_key_s", bench.FindRowZero(VK_OEM_PLUS));
    std::printf("\n");

    // The first million rows: the mark on the first, the focus on the row before the last of them,
    // and Shift+Down.
    e2e::PressKey(VK_HOME);
    const double selecting = Seconds();
    if (!bench.FocusOn(0) || !e2e::ListViewSetState(list, kRemoved - 2, LVIS_FOCUSED, LVIS_FOCUSED)) {
        return Fail("no focus for the selection");
    }
    e2e::SendKey(VK_DOWN, {VK_SHIFT});
    if (!Await([&] {
            return SendMessageA(reinterpret_cast<HWND>(list), LVM_GETSELECTEDCOUNT, 0, 0) == kRemoved;
        })) {
        return Fail("the rows were not selected");
    }
    const double selected = Seconds();
    e2e::SendKey(VK_DELETE);
    const e2e::Window question = e2e::WaitForDialog(vornak.Id(), "Vornak", kTimeoutMs);
    const double asked = Seconds();
    if (question == 0 || e2e::MessageText(question) != "Supprimer les 1000000 lignes choisies ?") {
        return Fail("no question");
    }
    e2e::PressDialogButton(question, IDOK);
    const double answered = Seconds();
    double longest = 0;
    if (!Await([&] { return e2e::ListViewCount(list) == rows - kRemoved && bench.Focused() == 0; },
               &longest)) {
        return Fail("the rows were not removed");
    }
    const double removed = Seconds();
    std::printf("remove rows=%d removed=%d", rows, kRemoved);
    PrintSeconds("list_control_selects_s", selected - selecting);
    PrintSeconds("delete_to_question_s", asked - selected);
    PrintSeconds("ok_to_done_s", removed - answered);
    PrintSeconds("longest_unanswered_s", longest);
    std::printf(" first_row_after=\"%s\"\n", e2e::ListViewText(list, 0, 0).c_str());

    e2e::PostClose(main);
    vornak.WaitForExit(30000);
    return 0;
}
