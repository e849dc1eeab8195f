#pragma once

#include <QString>

// Names of the folders under the program folder, as the program and its users know them.
namespace ИменаПапок {
inline const QString Планы = QStringLiteral("Планы");
inline const QString Растры = QStringLiteral("Растры");
inline const QString Документы = QStringLiteral("Документы");
inline const QString Импорт = QStringLiteral("Импорт");
inline const QString Экспорт = QStringLiteral("Экспорт");
inline const QString Архив = QStringLiteral("Архив");
inline const QString Полученные = QStringLiteral("Полученные документы");
inline const QString Шаблоны = QStringLiteral("Шаблоны");
inline const QString Примеры = QStringLiteral("Примеры");
inline const QString Zip = QStringLiteral("Zip");
inline const QString WinSys = QStringLiteral("WinSys");
}  // namespace ИменаПапок

// Where the program keeps its files, and the rules for file names. Paths use "/".
class Paths {
public:
    // The program folder: the executable's folder when it is writable (a portable copy,
    // the build tree), else $XDG_DATA_HOME/tessera. Decided once.
    static QString dataRoot();
    // The user's own data folder, $XDG_DATA_HOME/tessera, whatever the program folder is:
    // the place for what must outlive a write elsewhere (the copies kept before a plan
    // is written in place).
    static QString userDataFolder();
    // The program folder for an executable in `executableFolder`.
    static QString rootFor(const QString& executableFolder);
    // Puts the program folder elsewhere (tests); an empty text restores the default.
    static void setDataRoot(const QString& folder);

    // A path under the program folder. `relative` may be written the old way, with "\"
    // and a leading separator ("\Архив\Протокол PDF.txt").
    static QString inDataRoot(const QString& relative);

    // Joins a folder and a name with one "/".
    static QString join(const QString& folder, const QString& name);

    // The last component of a path, "/" and "\" both taken as separators.
    static QString fileNameOf(const QString& path);

    // The characters a file name may not hold: : < > | ? * / \ and the double quote (NUL
    // neither).
    static QString forbiddenCharacters();
    // True when the file name (the name only, not a whole path) holds none of them.
    static bool isValidFileName(const QString& fileName);

    // True for a path written on Windows ("C:\Планы\x.jpg", "\\server\x", "a\b.jpg").
    static bool isWindowsPath(const QString& path);
    // A path kept in a plan: a Windows path falls back to its bare name under `folder`,
    // a relative one is taken under `folder`, a Linux absolute path stays as it is.
    static QString resolveStoredPath(const QString& stored, const QString& folder);
};
