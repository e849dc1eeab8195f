#pragma once

#include <QString>
#include <QStringList>

// The per-user settings store: sections ("Settings", "User", "Setting", "mail") of keys
// holding texts. It is an INI file in the user's configuration folder
// (~/.config/tessera/tessera.ini). All access goes through here.
class SettingsStore {
public:
    // The stored text, or `defaultValue` when the key is absent.
    static QString value(const QString& section, const QString& key, const QString& defaultValue = {});
    static bool contains(const QString& section, const QString& key);
    static void setValue(const QString& section, const QString& key, const QString& value);
    // Deletes one key; a missing key is no error.
    static void remove(const QString& section, const QString& key);
    static QStringList keys(const QString& section);
    // Writes pending changes to the file.
    static void sync();
    // The file behind the store.
    static QString fileName();

    // Points the store at another INI file (tests); an empty text restores the user's store.
    static void useFile(const QString& iniPath);
};

// Points the settings store at an INI file in a temporary folder for its lifetime (tests),
// so the user's real settings are never read or written.
class TemporarySettings {
public:
    TemporarySettings();
    ~TemporarySettings();
    TemporarySettings(const TemporarySettings&) = delete;
    TemporarySettings& operator=(const TemporarySettings&) = delete;
    QString fileName() const { return m_file; }

private:
    QString m_folder;
    QString m_file;
    QString m_previous;
};
