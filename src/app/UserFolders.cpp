/*
 * Loads and saves the last folders and the line width through one table that pairs each settings
 * key with a struct member. Прочитать and Записать both walk that table, so a value is written
 * back under the key it was read from. The members start empty, so Прочитать has to run before
 * Записать, or empty texts replace the stored ones.
 */
#include "app/UserFolders.h"

#include "app/Globals.h"
#include "platform/SettingsStore.h"

namespace {

const QString кРаздел = QStringLiteral("User");

QString папка(const QString& name) { return ПапкаПрограммы() + u'/' + name; }

struct Ключ {
    const char* key;
    QString ПапкиПользователя::*member;
};

constexpr Ключ кКлючи[] = {
    {"sOpenPath", &ПапкиПользователя::ПапкаПланаПоследняя},
    {"sOpenRisPath", &ПапкиПользователя::ПапкаРастровПоследняя},
    {"sImpPath", &ПапкиПользователя::ПапкаИмпорта},
    {"sExpPath", &ПапкиПользователя::ПапкаЭкспортаПоследняя},
    {"sTmpPath", &ПапкиПользователя::ПапкаФайловПоследняя},
    {"sOpenXMLPath", &ПапкиПользователя::ПапкаXMLПоследняя},
    {"sOpenZIPPath", &ПапкиПользователя::ПапкаZIPПоследняя},
    {"sTxtLineW", &ПапкиПользователя::ТолщинаЛинии},
};

}  // namespace

void ПапкиПользователя::Прочитать() {
    // These pair with кКлючи by position alone: a key added, removed or moved there needs the same
    // change here, or later members get the wrong default.
    const QString defaults[] = {папка(ПапкаПланов),              папка(QStringLiteral("Растры")),  папка(QStringLiteral("Импорт")),
                                папка(QStringLiteral("Экспорт")), папка(ПапкаШаблонов),
                                папка(QStringLiteral("Экспорт")), папка(QStringLiteral("Архив")),
                                QStringLiteral("0,25")};
    int i = 0;
    for (const Ключ& k : кКлючи)
        this->*k.member = SettingsStore::value(кРаздел, QString::fromLatin1(k.key), defaults[i++]);
}

void ПапкиПользователя::Записать() const {
    for (const Ключ& k : кКлючи)
        SettingsStore::setValue(кРаздел, QString::fromLatin1(k.key), this->*k.member);
}

ПапкиПользователя& папкиПользователя() {
    static ПапкиПользователя folders;
    return folders;
}
