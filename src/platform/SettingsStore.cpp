/*
 * Keeps one program-wide QSettings in INI format, opened on first use and shared by the static
 * functions; a section and a key are joined with a slash into one path. Choosing another file only
 * drops the open object and notes the path, so the next access opens it. The temporary settings
 * use this to redirect the store and later put the former file back.
 */
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

#include "platform/SettingsStore.h"

namespace {

struct Store {
    QString file;  // empty: the user's store
    std::unique_ptr<QSettings> settings;
};

Store& store() {
    static Store instance;
    return instance;
}

QSettings& settings() {
    Store& s = store();
    if (!s.settings) {
        if (s.file.isEmpty())
            s.settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                     QStringLiteral("tessera"), QStringLiteral("tessera"));
        else
            s.settings = std::make_unique<QSettings>(s.file, QSettings::IniFormat);
    }
    return *s.settings;
}

QString path(const QString& section, const QString& key) { return section + u'/' + key; }

}  // namespace

QString SettingsStore::value(const QString& section, const QString& key, const QString& defaultValue) {
    // An absent key gives an invalid variant, so a stored empty text comes back as itself, not as
    // the default.
    QVariant stored = settings().value(path(section, key));
    return stored.isValid() ? stored.toString() : defaultValue;
}

bool SettingsStore::contains(const QString& section, const QString& key) {
    return settings().contains(path(section, key));
}

void SettingsStore::setValue(const QString& section, const QString& key, const QString& value) {
    settings().setValue(path(section, key), value);
}

void SettingsStore::remove(const QString& section, const QString& key) { settings().remove(path(section, key)); }

QStringList SettingsStore::keys(const QString& section) {
    QSettings& s = settings();
    s.beginGroup(section);
    QStringList result = s.childKeys();
    s.endGroup();
    return result;
}

void SettingsStore::sync() { settings().sync(); }

QString SettingsStore::fileName() { return settings().fileName(); }

void SettingsStore::useFile(const QString& iniPath) {
    Store& s = store();
    if (s.settings)
        s.settings->sync();
    // Needed because settings() opens a file only while the pointer is empty.
    s.settings.reset();
    s.file = iniPath;
}

TemporarySettings::TemporarySettings() {
    // The folder is made by hand so that it outlives no object but this one.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tessera-settings-XXXXXX"));
    // The local object would otherwise delete the folder when the constructor returns.
    folder.setAutoRemove(false);
    m_folder = folder.path();
    m_file = m_folder + QStringLiteral("/tessera.ini");
    m_previous = store().file;
    SettingsStore::useFile(m_file);
}

TemporarySettings::~TemporarySettings() {
    // Goes first: it syncs and closes the file while its folder still exists.
    SettingsStore::useFile(m_previous);
    QDir(m_folder).removeRecursively();
}
