/*
 * Pins down how the settings for sending a package are read, defaulted and refused.
 * ПроверитьНастройкиОтправки takes parallel lists of keys, captions, required flags, defaults and
 * included flags, appends the values it gathers to the caller's list, and returns an empty string
 * or a refusal naming one caption. НастройкиОтправкиПакета is then tested as a whole. Ordinary
 * settings come from SettingsStore and the password from the secret store the fixture installs, so
 * each test fills the one its keys belong to before calling.
 */
#include <gtest/gtest.h>

#include "exchange/SendingSettings.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "support/QtPrinters.h"

namespace {
namespace sending_settings_test {

class SendingSettings : public ::testing::Test {
protected:
    SendingSettings() { m_secretsInstalled.emplace(m_secrets); }
    void задать(const char* key, const QString& value) {
        SettingsStore::setValue(QStringLiteral("Settings"), QString::fromUtf8(key), value);
    }
    TemporarySettings m_settings;
    ПамятьСекретов m_secrets;
    // Declared last because members are destroyed in reverse order: the scope ends while m_secrets
    // still exists.
    std::optional<Service<ХранилищеСекретов>::Scope> m_secretsInstalled;
};

// %1 takes the caption exactly as passed, so a mark such as the leading "! " appears in the
// message too.
const QString Отказ = QStringLiteral("Отправка невозможна, так как не заполнено обязательное поле \"%1\" в окне \"Настройки\".");

}  // namespace sending_settings_test

using sending_settings_test::SendingSettings;

TEST_F(SendingSettings, TheTimeoutCountsAsEmptyUnlessItBeginsWithANumberAboveZero) {
    using namespace sending_settings_test;
    // The value is the number read from the start of the text, not the text itself: " 30 " loses
    // its spaces, "150abc" its letters, and "007" becomes "7".
    struct Case {
        const char* stored;
        const char* value;  // nullptr: refused when required
    } cases[] = {{"0", nullptr}, {"", nullptr}, {"abc", nullptr}, {"150abc", "150"}, {" 30 ", "30"}, {"007", "7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        задать("МПТаймаутПортал", QString::fromUtf8(c.stored));
        QStringList values;
        QString login;
        // Required: an empty value is refused with its caption.
        const QString refusal = ПроверитьНастройкиОтправки({QStringLiteral("МПТаймаутПортал")}, {QStringLiteral("Таймаут")},
                                                           {1}, {QStringLiteral("150")}, {1}, values, login);
        // Included with a default: the default goes in.
        QStringList included;
        // With the required flag at 0 a stored "0" is no refusal and gives "150". The row "150abc"
        // gives that same text without the default, so the rows for 30 and 7 show that a stored
        // number wins.
        EXPECT_EQ(ПроверитьНастройкиОтправки({QStringLiteral("МПТаймаутПортал")}, {QStringLiteral("Таймаут")}, {0},
                                             {QStringLiteral("150")}, {1}, included, login),
                  QString());
        if (c.value) {
            EXPECT_EQ(refusal, QString());
            EXPECT_EQ(values, QStringList{QString::fromUtf8(c.value)});
            EXPECT_EQ(included, QStringList{QString::fromUtf8(c.value)});
        } else {
            EXPECT_EQ(refusal, Отказ.arg(QStringLiteral("Таймаут")));
            EXPECT_EQ(included, QStringList{QStringLiteral("150")});
        }
    }
}

TEST_F(SendingSettings, ThePasswordComesFromTheKeyringOnlyAndItsAbsenceIsRefusedByCaption) {
    using namespace sending_settings_test;
    // A value in the settings file is never taken for the password.
    задать("МППароль", QStringLiteral("из файла настроек"));
    QStringList values;
    QString login;
    EXPECT_EQ(ПроверитьНастройкиОтправки({QStringLiteral("МППароль")}, {QStringLiteral("! Пароль")}, {1}, {QString()}, {1},
                                         values, login),
              Отказ.arg(QStringLiteral("! Пароль")));
    // A refused key must append nothing. The second call reuses this list and the function only
    // adds to it, so a leftover would break the comparison below.
    EXPECT_TRUE(values.isEmpty());
    m_secrets.сохранить(QStringLiteral("МППароль"), QStringLiteral("строка 1\r\nстрока 2"), nullptr);
    EXPECT_EQ(ПроверитьНастройкиОтправки({QStringLiteral("МППароль")}, {QStringLiteral("! Пароль")}, {1}, {QString()}, {1},
                                         values, login),
              QString());
    // Carriage returns go, line feeds stay.
    EXPECT_EQ(values, QStringList{QStringLiteral("строка 1\nстрока 2")});
}

TEST_F(SendingSettings, EmptyKeysAppendTheirDefaultsTheCheckStopsAtTheFirstGapAndHandsBackTheLogin) {
    using namespace sending_settings_test;
    задать("МПЛогин", QStringLiteral("engineer"));
    задать("МПОКАТОПакет", QStringLiteral("45000000000"));
    // An empty key is never looked up: its default goes in whatever its flags.
    задать("", QStringLiteral("never read"));
    QStringList values{QStringLiteral("было")};
    QString login;
    // Key by key: the empty one gives "фикс", the login "engineer", ОКАТО is skipped for its zero
    // flags although it has a stored value, and the region is required but unset, so the check
    // stops there. The certificate is unset as well, yet only the first gap is named. The login is
    // handed back despite the refusal.
    const QString result = ПроверитьНастройкиОтправки(
        {QString(), QStringLiteral("МПЛогин"), QStringLiteral("МПОКАТОПакет"), QStringLiteral("МПРегионПакет"),
         QStringLiteral("МПСертификат")},
        {QStringLiteral("пусто"), QStringLiteral("! Логин"), QStringLiteral("! ОКАТО"), QStringLiteral("! Регион"),
         QStringLiteral("! Сертификат отправителя")},
        {1, 1, 0, 1, 1}, {QStringLiteral("фикс"), QString(), QString(), QString(), QString()}, {1, 1, 0, 1, 1}, values,
        login);
    EXPECT_EQ(result, Отказ.arg(QStringLiteral("! Регион")));
    // Appended at the end of what the caller gave, up to the gap; ОКАТО not included.
    EXPECT_EQ(values, (QStringList{QStringLiteral("было"), QStringLiteral("фикс"), QStringLiteral("engineer")}));
    EXPECT_EQ(login, QStringLiteral("engineer"));
}

// Each step fills the setting just named and expects the next gap: certificate, password, then
// ОКАТО. Login and region are filled together with another setting, before a refusal could name
// them.
TEST_F(SendingSettings, ASendNamesTheFirstMissingSettingByTheDialogsCaptionAndDefaultsTheTimeout) {
    using namespace sending_settings_test;
    задать("МППортал", QStringLiteral("https://portal.example.org/api/"));
    EXPECT_EQ(НастройкиОтправкиПакета().отказ, Отказ.arg(QStringLiteral("! Сертификат отправителя")));
    задать("МПСертификат", QStringLiteral("Инженер"));
    задать("МПЛогин", QStringLiteral("engineer"));
    EXPECT_EQ(НастройкиОтправкиПакета().отказ, Отказ.arg(QStringLiteral("! Пароль")));
    m_secrets.сохранить(QStringLiteral("МППароль"), QStringLiteral("p"), nullptr);
    задать("МПРегионПакет", QStringLiteral("77"));
    EXPECT_EQ(НастройкиОтправкиПакета().отказ, Отказ.arg(QStringLiteral("! ОКАТО")));
    задать("МПОКАТОПакет", QStringLiteral("45000000000"));
    const ПроверкаОтправки ok = НастройкиОтправкиПакета();
    EXPECT_EQ(ok.отказ, QString());
    EXPECT_EQ(ok.настройки.адрес, QStringLiteral("https://portal.example.org/api/"));
    EXPECT_EQ(ok.настройки.пароль, QStringLiteral("p"));
    EXPECT_EQ(ok.настройки.таймаут, 150);
    // A unit after the digits does not bring back the default of 150: the leading 45 is used.
    задать("МПТаймаутПортал", QStringLiteral("45с"));
    EXPECT_EQ(НастройкиОтправкиПакета().настройки.таймаут, 45);
}

}  // namespace
