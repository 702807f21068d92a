#pragma once

// Control and menu ids of the program's windows, shared by the windows and the end-to-end tests
// that find and press them. None is 1 or 2: the dialog manager turns Enter and Escape into
// commands with those ids, and no button of the program but the restore dialog's is bound to
// either key.
namespace ids {

// Form1, the main window ("VornakForm1").
inline constexpr int Ouvrir = 101;
inline constexpr int SaveAs = 102;
inline constexpr int ChargerDom = 103;
inline constexpr int ExportDom = 104;
// Its "Fichier hosts" menu.
inline constexpr int RemplacerHosts = 105;
inline constexpr int OuvrirHosts = 106;
inline constexpr int RestaurerHosts = 107;
inline constexpr int VerrouillerHosts = 108;
inline constexpr int Command1 = 1001;  // Command1 to Command9 follow in order
inline constexpr int Command9 = 1009;
inline constexpr int Label1 = 1101;
inline constexpr int ListView1 = 1102;
inline constexpr int ListView2 = 1103;

// Form2, the options dialog ("VornakForm2").
inline constexpr int OptionsLabel1 = 2001;
inline constexpr int Check1 = 2011;
inline constexpr int Check2 = 2012;
inline constexpr int Check3 = 2013;
inline constexpr int Check4 = 2014;
inline constexpr int OptionsOk = 2021;
inline constexpr int OptionsAnnuler = 2022;

// Form3, the loading window ("VornakForm3").
inline constexpr int LoadingLabel1 = 3001;
inline constexpr int LoadingLabel2 = 3002;

// The restore dialog ("VornakRestore"). Return and Escape, which the dialog manager turns into
// commands 1 and 2, are its OK and Annuler.
inline constexpr int RestoreLabel = 4001;
inline constexpr int RestoreList = 4002;
inline constexpr int RestoreOk = 4011;
inline constexpr int RestoreAnnuler = 4012;

inline constexpr int CommandId(int number) { return Command1 + number - 1; }

}  // namespace ids

namespace window_classes {
inline constexpr const char* Form1 = "VornakForm1";
inline constexpr const char* Form2 = "VornakForm2";
inline constexpr const char* Form3 = "VornakForm3";
inline constexpr const char* Restore = "VornakRestore";
}  // namespace window_classes
