#pragma once

// The program's own texts, letter for letter (French, without accents).
namespace texts {

inline constexpr const char* AppTitle = "Vornak";
inline constexpr const char* Confirmation = "Confirmation";

// Status line.
inline constexpr const char* NothingLoaded = "Aucune adresse chargee";
inline constexpr const char* Loading = "Chargement en cours...";
inline constexpr const char* LoadedSuffix = " Adresses chargees";
inline constexpr const char* PleaseWait = "Veuillez patienter...";

// Lock button.
inline constexpr const char* Lock = "Verouiller le fichier hosts";
inline constexpr const char* Unlock = "Deverouiller le fichier hosts";

// Messages.
inline constexpr const char* SortNeedsLoad = "vous devez d'abord charger un ficher d'adresses!";
inline constexpr const char* SaveNeedsLoad = "vous devez d'abord charger un ficher d'adresse!";
inline constexpr const char* ReplaceNeedsLoad = "Vous devez d'abord charger un ficher d'adresse!";
inline constexpr const char* ReallyReplace = "Voulez vous vraiment remplacer le ficher hosts ?";
inline constexpr const char* HostsReplaced = "Fichier hosts remplace";
inline constexpr const char* FileExists = "Le fichier existe deja, voulez vous l'ecraser ?";
inline constexpr const char* FileSaved = "Fichier enregistre";
inline constexpr const char* SaveFailed = "Echec! le fichier n'a pas pu etre enregistre.";
// The second line of SaveFailed, before the path of the file that holds the old content.
inline constexpr const char* OldContentKeptIn = "L'ancien contenu est garde dans ";
inline constexpr const char* ToolMissing = "Echec! subinacl est introuvable.";
inline constexpr const char* OutOfMemory = "Echec! memoire insuffisante.";
inline constexpr const char* NotepadMissing = "Echec! notepad est introuvable.";
// After a failed replace of the system hosts file that the account was denied.
inline constexpr const char* AdministratorHint =
    "Vornak n'a pas le droit de modifier le fichier hosts. Fermez-le, puis relancez-le avec un clic droit et "
    "\"Executer en tant qu'administrateur\".";
// After an interrupted in-place write of the hosts file; the last one goes before the folder that
// holds the old and the new file.
inline constexpr const char* InterruptedReplaceCompleted =
    "Le dernier remplacement du fichier hosts a ete interrompu; il a ete termine.";
inline constexpr const char* InterruptedReplaceUndone =
    "Le dernier remplacement du fichier hosts a ete interrompu; l'ancien fichier hosts a ete remis en place.";
inline constexpr const char* InterruptedReplaceUnsettled =
    "Le dernier remplacement du fichier hosts a ete interrompu; il n'a pu etre ni termine ni annule. "
    "L'ancien et le nouveau fichier hosts sont dans le dossier ";
inline constexpr const char* InterruptedReplaceHostsChanged =
    "Le dernier remplacement du fichier hosts a ete interrompu, et le fichier hosts a ete modifie depuis; "
    "il n'a pas ete touche. L'ancien et le nouveau fichier hosts sont dans le dossier ";
inline constexpr const char* InterruptedReplaceNotTakenUp =
    "Le dernier remplacement du fichier hosts a ete interrompu; Vornak, lance en tant qu'administrateur, ne "
    "l'a pas repris. L'ancien et le nouveau fichier hosts sont dans le dossier ";
// The second line of SaveFailed after an in-place write of the hosts file that left it torn.
inline constexpr const char* HostsRepairedAtNextStart =
    "Le fichier hosts sera repare au prochain demarrage de Vornak.";

// The "Fichier hosts" menu: the message after a replace or a restore, then the lines after its first.
inline constexpr const char* OldFileKeptIn = "L'ancien fichier est garde dans ";  // then the backup's path
inline constexpr const char* DnsNotFlushed = "Le cache DNS n'a pas pu etre vide.";
inline constexpr const char* BackupRestored = "Sauvegarde remise en place.";
inline constexpr const char* ReallyRestoreBefore = "Remettre en place la sauvegarde du ";  // then the date
inline constexpr const char* ReallyRestoreAfter = " ?";
inline constexpr const char* ReallyEmpty = "Vider le fichier hosts (sans aucune entree) ?";
inline constexpr const char* HostsLocked = "Le fichier hosts est verrouille.";
inline constexpr const char* HostsNotLocked = "Le fichier hosts n'est pas verrouille.";

// The restore dialog.
inline constexpr const char* RestoreTitle = "Restaurer une sauvegarde";
inline constexpr const char* RestoreLabel = "Choisissez la sauvegarde a remettre en place:";
inline constexpr const char* RestoreDateHeading = "Date";
inline constexpr const char* RestoreSizeHeading = "Taille";
inline constexpr const char* RestoreEntriesHeading = "Entrees";
inline constexpr const char* EmptyHostsRow = "Fichier hosts vide (sans aucune entree)";
inline constexpr const char* Bytes = " octets";
inline constexpr const char* Kilobytes = " Ko";
inline constexpr const char* Megabytes = " Mo";
inline constexpr const char* Ok = "OK";
inline constexpr const char* Annuler = "Annuler";

// The lists' rows: removing them, correcting a name.
inline constexpr const char* RemoveOneRow = "Supprimer la ligne choisie ?";
inline constexpr const char* RemoveRowsBefore = "Supprimer les ";  // then the number of rows
inline constexpr const char* RemoveRowsAfter = " lignes choisies ?";
inline constexpr const char* NameNotValid = "Ce nom n'est pas valide.";
inline constexpr const char* NameTaken = "Ce nom est deja dans la liste.";

// File dialogs.
inline constexpr const char* TextFiles = "Fichiers Texte (.txt)";
inline constexpr const char* TextPattern = "*.txt";
inline constexpr const char* AllFiles = "Tous les fichiers (*.*)";
inline constexpr const char* AllPattern = "*.*";

}  // namespace texts
