// Drives the real program into the end of its 32-bit address space and checks that it says so,
// keeps what it held and goes on working:
//   vornak_limits_bench lists VORNAK_EXE SMALL_FILE HOSTS_FILE LIST_FILE...
//     "Ouvrir" of HOSTS_FILE, then "Charger des noms de domaines" of each LIST_FILE until one runs
//     out of memory; then "Ouvrir" of SMALL_FILE, which must still add its rows.
//   vornak_limits_bench array VORNAK_EXE LIST_FILE TIMES
//     Command6 of LIST_FILE TIMES times (or until a load runs out of memory), then "Trier".
//   vornak_limits_bench names VORNAK_EXE FIRST_FILE LIST_FILE TIMES trier|none OUTPUT_FILE
//     Command6 of FIRST_FILE and "Trier", then Command6 of LIST_FILE TIMES times; with "trier",
//     "Trier" again, which must run out of memory; then Command7 into OUTPUT_FILE. The names it
//     writes must be those of the same steps without the last "Trier" (the caller compares).
// A command that runs out of memory must show "Echec! memoire insuffisante." titled "Vornak",
// and leave the status line, the list rows and the enabled buttons as they were. Prints one
// key=value line per step and a last line "result=pass" or "result=FAIL ...".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/e2e-driver/Driver.h"
#include "ui/ControlIds.h"

namespace {

constexpr int kStepTimeoutMs = 1800000;  // a load of tens of millions of lines under Wine
const std::string kOutOfMemory = "Echec! memoire insuffisante.";

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

int Fail(const std::string& what) {
    std::printf("result=FAIL %s\n", what.c_str());
    return 1;
}

class Session {
public:
    explicit Session(const char* exe) : vornak_(e2e::Program::Start(exe)) {
        main_ = e2e::WaitForTopWindow(vornak_.Id(), "Vornak", 30000, window_classes::Form1);
        status_ = main_ != 0 ? e2e::Child(main_, ids::Label1) : 0;
    }
    ~Session() {
        if (main_ != 0) {
            e2e::PostClose(main_);
            vornak_.WaitForExit(60000);
        }
    }

    bool Started() const { return main_ != 0; }
    std::string Status() const { return e2e::Text(status_); }
    int Rows() const {
        return e2e::ListViewCount(e2e::Child(main_, ids::ListView1)) +
               e2e::ListViewCount(e2e::Child(main_, ids::ListView2));
    }
    bool Enabled(int command) const { return e2e::IsEnabled(e2e::Child(main_, ids::CommandId(command))); }
    bool Ready() const { return e2e::IsVisible(main_) && e2e::IsEnabled(main_); }

    bool Choose(const std::string& path) { return e2e::ChooseInDialog(vornak_.Id(), "Vornak", path, 30000); }

    // Waits until the command has ended: true when it ended in a message box (its text kept in
    // message, the box answered), false when the window came back with a status ending in tail.
    enum class Outcome { Done, Message, TimedOut };
    Outcome AwaitEnd(const std::string& before, const std::string& tail, std::string& message) {
        e2e::Window box = 0;
        const bool ended = e2e::WaitUntil(
            [&] {
                box = e2e::FindDialog(vornak_.Id(), "Vornak");
                if (box != 0 && !e2e::MessageText(box).empty()) {
                    return true;
                }
                box = 0;
                const std::string now = Status();
                return Ready() && now != before && EndsWith(now, tail);
            },
            kStepTimeoutMs);
        if (!ended) {
            return Outcome::TimedOut;
        }
        if (box == 0) {
            return Outcome::Done;
        }
        message = e2e::MessageText(box);
        e2e::PressDialogButton(box, IDOK);
        e2e::WaitUntil([&] { return Ready(); }, 60000);
        return Outcome::Message;
    }

    e2e::Window Main() const { return main_; }
    e2e::Window Button(int command) const { return e2e::Child(main_, ids::CommandId(command)); }

private:
    e2e::Program vornak_;
    e2e::Window main_ = 0;
    e2e::Window status_ = 0;
};

// One menu load; "" when it loaded, the message it showed otherwise.
bool MenuLoad(Session& session, int command, const std::string& path, std::string& message) {
    const std::string before = session.Status();
    e2e::PostCommand(session.Main(), command);
    if (!session.Choose(path)) {
        message = "no open dialog";
        return false;
    }
    const Session::Outcome outcome = session.AwaitEnd(before, " Adresses chargees", message);
    if (outcome == Session::Outcome::TimedOut) {
        message = "timed out";
    }
    return outcome == Session::Outcome::Done;
}

int Lists(const char* exe, const std::string& small, const std::string& hosts, char** lists, int listCount) {
    Session session(exe);
    if (!session.Started()) {
        return Fail("no main window");
    }
    std::string message;
    if (!MenuLoad(session, ids::Ouvrir, hosts, message)) {
        return Fail("ouvrir: " + message);
    }
    std::printf("ouvrir status=\"%s\" rows=%d\n", session.Status().c_str(), session.Rows());
    for (int i = 0; i < listCount; ++i) {
        const std::string statusBefore = session.Status();
        const int rowsBefore = session.Rows();
        if (MenuLoad(session, ids::ChargerDom, lists[i], message)) {
            std::printf("chargerdom status=\"%s\" rows=%d\n", session.Status().c_str(), session.Rows());
            continue;
        }
        std::printf("chargerdom message=\"%s\" status=\"%s\" rows=%d rows_before=%d\n", message.c_str(),
                    session.Status().c_str(), session.Rows(), rowsBefore);
        if (message != kOutOfMemory) {
            return Fail("chargerdom ended with \"" + message + "\"");
        }
        if (session.Status() != statusBefore || session.Rows() != rowsBefore) {
            return Fail("the lists or the status changed");
        }
        if (!MenuLoad(session, ids::Ouvrir, small, message)) {
            return Fail("a small load after running out of memory: " + message);
        }
        std::printf("ouvrir_after status=\"%s\" rows=%d\n", session.Status().c_str(), session.Rows());
        if (session.Rows() <= rowsBefore) {
            return Fail("the small load added nothing");
        }
        std::printf("result=pass limit_rows=%d\n", rowsBefore);
        return 0;
    }
    return Fail("never ran out of memory");
}

// One command of the button column that shows a message box at its end (Command7) or a status
// ending in tail; outcome and message as AwaitEnd gives them, or why it timed out. A file dialog,
// when given a path, is answered with it first.
Session::Outcome Press(Session& session, int command, const std::string& path, const std::string& tail,
                       std::string& message) {
    message.clear();
    const std::string before = session.Status();
    if (!e2e::PressButton(session.Button(command))) {
        message = "Command" + std::to_string(command) + " is disabled";
        return Session::Outcome::TimedOut;
    }
    if (!path.empty() && !session.Choose(path)) {
        message = "no file dialog for Command" + std::to_string(command);
        return Session::Outcome::TimedOut;
    }
    const Session::Outcome outcome = session.AwaitEnd(before, tail, message);
    if (outcome == Session::Outcome::TimedOut) {
        message = "Command" + std::to_string(command) + " timed out";
    }
    return outcome;
}

int Names(const char* exe, const std::string& first, const std::string& list, int times, bool trier,
          const std::string& output) {
    Session session(exe);
    if (!session.Started()) {
        return Fail("no main window");
    }
    std::string message;
    if (Press(session, 6, first, " Adresses chargees", message) != Session::Outcome::Done ||
        Press(session, 2, "", " Adresses triees", message) != Session::Outcome::Done) {
        return Fail("the first load and sort: " + message);
    }
    std::printf("first status=\"%s\"\n", session.Status().c_str());
    for (int i = 0; i < times; ++i) {
        if (Press(session, 6, list, " Adresses chargees", message) != Session::Outcome::Done) {
            return Fail("Command6: " + message);
        }
    }
    const std::string loaded = session.Status();
    std::printf("command6 x %d status=\"%s\"\n", times, loaded.c_str());
    if (trier) {
        const DWORD pressed = GetTickCount();  // to the message: the sort, the failure and the way back
        if (Press(session, 2, "", " Adresses triees", message) != Session::Outcome::Message) {
            return Fail("Trier did not run out of memory: " + (message.empty() ? session.Status() : message));
        }
        std::printf("trier message=\"%s\" status=\"%s\" seconds=%.1f\n", message.c_str(),
                    session.Status().c_str(), (GetTickCount() - pressed) / 1000.0);
        if (message != kOutOfMemory || session.Status() != loaded) {
            return Fail("Trier ended wrongly");
        }
    }
    if (Press(session, 7, output, "", message) != Session::Outcome::Message ||
        message != "Fichier enregistre") {
        return Fail("Command7: " + message);
    }
    std::printf("command7 message=\"%s\"\nresult=pass\n", message.c_str());
    return 0;
}

int Array(const char* exe, const std::string& list, int times) {
    Session session(exe);
    if (!session.Started()) {
        return Fail("no main window");
    }
    std::string message;
    for (int i = 0; i < times; ++i) {
        const std::string statusBefore = session.Status();
        const Session::Outcome outcome = Press(session, 6, list, " Adresses chargees", message);
        if (outcome == Session::Outcome::TimedOut) {
            return Fail(message);
        }
        if (outcome == Session::Outcome::Message) {
            std::printf("command6 message=\"%s\" status=\"%s\"\n", message.c_str(), session.Status().c_str());
            if (message != kOutOfMemory || session.Status() != statusBefore) {
                return Fail("Command6 ended wrongly");
            }
            break;
        }
        std::printf("command6 status=\"%s\"\n", session.Status().c_str());
    }
    const std::string loaded = session.Status();
    const Session::Outcome outcome = Press(session, 2, "", " Adresses triees", message);
    if (outcome == Session::Outcome::TimedOut) {
        return Fail("Trier: " + message);
    }
    if (outcome == Session::Outcome::Done) {
        std::printf("trier status=\"%s\"\nresult=pass sorted loaded=\"%s\"\n", session.Status().c_str(),
                    loaded.c_str());
        return 0;
    }
    std::printf("trier message=\"%s\" status=\"%s\" command7_enabled=%d\n", message.c_str(),
                session.Status().c_str(), session.Enabled(7) ? 1 : 0);
    if (message != kOutOfMemory || session.Status() != loaded || session.Enabled(7) || session.Enabled(3)) {
        return Fail("Trier ended wrongly");
    }
    std::printf("result=pass out_of_memory loaded=\"%s\"\n", loaded.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "lists" && argc >= 6) {
        return Lists(argv[2], argv[3], argv[4], argv + 5, argc - 5);
    }
    if (mode == "array" && argc == 5) {
        return Array(argv[2], argv[3], std::atoi(argv[4]));
    }
    if (mode == "names" && argc == 8) {
        return Names(argv[2], argv[3], argv[4], std::atoi(argv[5]), std::string(argv[6]) == "trier", argv[7]);
    }
    std::fputs(
        "usage: vornak_limits_bench lists VORNAK_EXE SMALL_FILE HOSTS_FILE LIST_FILE...\n"
        "       vornak_limits_bench array VORNAK_EXE LIST_FILE TIMES\n"
        "       vornak_limits_bench names VORNAK_EXE FIRST_FILE LIST_FILE TIMES trier|none OUTPUT_FILE\n",
        stderr);
    return 2;
}
