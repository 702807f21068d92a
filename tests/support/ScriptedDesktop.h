/*
 * Stands in for the user interface in tests: code under test calls it through Desktop, and each
 * call is written to the shared EventLog before an answer is taken from the script. Each kind of
 * question has its own queue, so the script fixes the order within a kind, and the log shows the
 * order across kinds. The status text and lock caption are kept as state, so the getters return
 * what was last set.
 */
#pragma once

// A desktop that answers from a script (the user picks file X, answers OK) and records every
// message, dialog, caption and state change in the log, in order.

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/WorkingData.h"
#include "tests/support/EventLog.h"
#include "ui/Desktop.h"
#include "ui/RestoreRow.h"

class ScriptedDesktop : public Desktop {
public:
    // The log is held by reference and must outlive the desktop.
    explicit ScriptedDesktop(EventLog& log) : log_(log) {}

    // The script, consumed in order; running out of answers fails the test.
    std::deque<Answer> answers;
    std::deque<std::string> openPaths;
    std::deque<std::string> savePaths;
    // Each step plays the user inside the options dialog: it may change the working data before
    // the dialog returns.
    std::deque<std::function<void(WorkingData&)>> optionsSteps;
    std::deque<std::optional<size_t>> restoreChoices;  // the row chosen, or nothing for Annuler
    std::vector<RestoreRow> restoreRows;               // the rows the restore dialog showed last

    // Returned by GetLockCaption until the code under test sets another caption.
    std::string lockCaption = "Verouiller le fichier hosts";
    std::string status = "Label1";

    Answer ShowMessage(std::string_view text, std::string_view title, Buttons buttons, Icon icon) override {
        // An OkCancel question with a critical icon logs "message text | title | ok-cancel |
        // critical"; an icon that is neither critical nor information adds nothing.
        log_.Add("message " + std::string(text) + " | " + std::string(title) +
                 (buttons == Buttons::OkCancel ? " | ok-cancel" : " | ok") +
                 (icon == Icon::Critical      ? " | critical"
                  : icon == Icon::Information ? " | information"
                                              : ""));
        // A box with only an OK button has one possible answer, so it takes nothing from the
        // script; a test lists answers for the other boxes alone.
        if (buttons == Buttons::Ok) {
            return Answer::Ok;
        }
        return Next(answers, "a message box answer");
    }

    std::string ShowOpenDialog(std::string_view description, std::string_view pattern) override {
        log_.Add("open dialog " + std::string(description) + " " + std::string(pattern));
        return Next(openPaths, "an open dialog answer");
    }

    std::string ShowSaveDialog(std::string_view description, std::string_view pattern) override {
        log_.Add("save dialog " + std::string(description) + " " + std::string(pattern));
        return Next(savePaths, "a save dialog answer");
    }

    void ShowOptionsDialog(WorkingData& data) override {
        log_.Add("options dialog");
        // The step leaves the queue before it runs.
        Next(optionsSteps, "an options dialog answer")(data);
    }

    std::optional<size_t> ShowRestoreDialog(const std::vector<RestoreRow>& rows) override {
        log_.Add("restore dialog " + std::to_string(rows.size()) + " rows");
        // A copy, so that a test can look at the rows after the caller's vector is gone.
        restoreRows = rows;
        return Next(restoreChoices, "a restore dialog answer");
    }

    void ShowLoadingWindow() override { log_.Add("loading window shown"); }
    void CloseLoadingWindow() override { log_.Add("loading window closed"); }

    void SetStatusText(std::string_view text) override {
        status = text;
        log_.Add("status " + status);
    }
    std::string GetStatusText() override { return status; }
    void EnableControl(Control control) override { log_.Add("enable " + Name(control)); }
    void SetMainInput(bool enabled) override { log_.Add(enabled ? "input on" : "input off"); }
    void SetMainVisible(bool visible) override { log_.Add(visible ? "main shown" : "main hidden"); }
    void SetLockCaption(std::string_view caption) override {
        lockCaption = caption;
        log_.Add("lock caption " + lockCaption);
    }
    std::string GetLockCaption() override { return lockCaption; }
    void ListsChanged() override { log_.Add("lists changed"); }
    void EndProgram() override { log_.Add("end program"); }

    static std::string Name(Control control) {
        // Indexed by the enumerator's value, so the names must stand in the order of Control's
        // values, counted from 0.
        static const char* const names[] = {
            "Command1",  "Command2",       "Command3",    "Command4",       "Command5",        "Command6",
            "Command7",  "Command8",       "Command9",    "Ouvrir",         "SaveAs",          "ChargerDom",
            "ExportDom", "RemplacerHosts", "OuvrirHosts", "RestaurerHosts", "VerrouillerHosts"};
        return names[static_cast<int>(control)];
    }

private:
    template <typename T>
    static T Next(std::deque<T>& queue, const char* what) {
        // The request is already in the log when this throws, so the log ends with the question
        // that had no answer.
        if (queue.empty()) {
            throw std::logic_error(std::string("the script has no ") + what);
        }
        // Moved out first, since pop_front destroys the element.
        T value = std::move(queue.front());
        queue.pop_front();
        return value;
    }

    EventLog& log_;
};
