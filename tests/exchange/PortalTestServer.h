#pragma once

// A portal of our exchange protocol that a test starts on 127.0.0.1 (Python's http.server over
// TLS, tests/data/exchange/portal_server.py), its certificate authority made by openssl at test
// time; and the settings, secrets, plan path and package a send needs, for the logic tests and
// for a window test that presses its own keys (ПроверитьОтправкуИОбновление).

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <pugixml.hpp>

#include "exchange/ExchangeLog.h"
#include "exchange/PortalCommands.h"
#include "exchange/SendingSettings.h"
#include "exchange/HostilePackages.h"
#include "app/Globals.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/ZipArchive.h"
#include "support/ServerProcess.h"

class PortalTestServer {
public:
    // certificate: "server" (names 127.0.0.1) or "other" (names another host); a second server
    // given the first one's folder shares its authority.
    explicit PortalTestServer(const QString& certificate = QStringLiteral("server"), const QString& folder = {}) {
        m_folder = folder.isEmpty() ? m_dir.path() : folder;
        if (QFile::exists(QStringLiteral("/usr/bin/openssl")))
            m_server.start({QStringLiteral(TESSERA_TEST_DATA_DIR "/exchange/portal_server.py"), m_folder, certificate});
        m_port = m_server.port();
    }
    PortalTestServer(const PortalTestServer&) = delete;
    PortalTestServer& operator=(const PortalTestServer&) = delete;

    // Why the server is not there ("" when it is).
    QString missing() const {
        return m_port ? QString()
                      : QStringLiteral("python3 and openssl are needed (scripts/deps): ") +
                            m_server.errors();
    }
    QString address() const { return QStringLiteral("https://127.0.0.1:%1/api/").arg(m_port.value_or(0)); }
    QString authority() const { return m_folder + QStringLiteral("/ca.pem"); }
    QString folder() const { return m_folder; }
    void setMode(const QString& mode) const {
        QFile f(m_folder + QStringLiteral("/mode"));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(mode.toUtf8());
    }
    QString requests() const {
        QFile f(m_folder + QStringLiteral("/requests.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QByteArray sentPackage() const {
        QFile f(m_folder + QStringLiteral("/sent.zip"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    QString m_folder;
    ServerProcess m_server;
    std::optional<int> m_port;
};

namespace portal_test {

inline const QString Логин = QStringLiteral("engineer");
inline const QString Пароль = QStringLiteral("s3cret-Пароль");

// The tab "Отправка" filled for the server (the caller holds TemporarySettings), the password
// in `секреты` (installed by the caller as the secret store).
inline void НастроитьОтправку(const PortalTestServer& server, ХранилищеСекретов& секреты, bool сАвторитетом = true) {
    const QString s = QStringLiteral("Settings");
    SettingsStore::setValue(s, QStringLiteral("МППортал"), server.address());
    SettingsStore::setValue(s, QStringLiteral("МПСертификат"), QStringLiteral("Инженер Иванов И. И."));
    SettingsStore::setValue(s, QStringLiteral("МПЛогин"), Логин);
    SettingsStore::setValue(s, QStringLiteral("МПРегионПакет"), QStringLiteral("77"));
    SettingsStore::setValue(s, QStringLiteral("МПОКАТОПакет"), QStringLiteral("45000000000"));
    // The program's own time limit: an answer of 70 MB through TLS takes seconds on a quiet machine
    // and more than 20 on one whose every core is busy; the test of the limit sets its own.
    SettingsStore::setValue(s, QStringLiteral("МПТаймаутПортал"), QStringLiteral("150"));
    SettingsStore::setValue(s, КлючФайлаСертификатовПортала, сАвторитетом ? server.authority() : QString());
    секреты.сохранить(QStringLiteral("МППароль"), Пароль, nullptr);
}

// A plan path and its package: a small ZIP file in the program folder's "Архив", as the program
// makes it (the plan's document at its root naming its drawing in "Images/").
struct ПакетТеста {
    QString план = ПапкаПрограммы() + QStringLiteral("/Планы/Участок 5.vmr");
    QString zip = ПапкаПрограммы() + QStringLiteral("/Архив/Участок 5.zip");
    QByteArray байты = hostile_packages::обычныйПакет();
    ПакетТеста() {
        QDir().mkpath(ПапкаПрограммы() + QStringLiteral("/Архив"));
        QDir().mkpath(ПапкаПрограммы() + QStringLiteral("/Планы"));
        QDir().mkpath(ПапкаПрограммы() + QStringLiteral("/Полученные документы"));
        QFile f(zip);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(байты);
    }
};

// The package of `пакет` made a real archive as a build writes it: the plan's document
// "Участок 5.xml" at its root naming its drawing by `названо`, the drawing at `запись` (as the
// build before the folder rule made some: named bare, held in "Images/"), and the file's bytes
// the package's.
inline void ЗаписатьАрхивПакета(ПакетТеста& пакет, const QString& названо, const QString& запись) {
    ZipWriter zip;
    zip.add(QStringLiteral("Участок 5.xml"),
            (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><MP><Package><AppliedFile Kind=\"01\" Name=\"") +
             названо + QStringLiteral("\"/></Package></MP>"))
                .toUtf8());
    zip.add(запись, QByteArray("%PDF-1.4\nчертеж\n"));
    пакет.байты = zip.bytes().value_or(QByteArray());
    QFile f(пакет.zip);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(пакет.байты);
}

// One server for a test program (its authority made once).
inline PortalTestServer& общийСервер() {
    static PortalTestServer server;
    return server;
}

// What every portal test begins with and ends with: settings of its own, secrets in memory,
// an empty log, an empty received-documents folder, the package of a plan, and (when the
// server runs) the tab "Отправка" filled for it with its answers back to "ok" and its
// request log emptied.
class ОкружениеОбмена {
public:
    ОкружениеОбмена() {
        m_секретыУстановлены.emplace(секреты);
        ЖурналОбмена::общий().сбросить();
        QFile::remove(ПутьЖурналаОбмена());
        QDir(ПапкаПрограммы() + QStringLiteral("/Полученные документы")).removeRecursively();
        QDir().mkpath(ПапкаПрограммы() + QStringLiteral("/Полученные документы"));
        if (!общийСервер().missing().isEmpty())
            return;
        НастроитьОтправку(общийСервер(), секреты);
        общийСервер().setMode(QStringLiteral("ok"));
        QFile::remove(общийСервер().folder() + QStringLiteral("/sent.zip"));
        QFile::remove(общийСервер().folder() + QStringLiteral("/requests.log"));
    }
    ~ОкружениеОбмена() {
        ЖурналОбмена::общий().сбросить();
        m_секретыУстановлены.reset();
    }
    ОкружениеОбмена(const ОкружениеОбмена&) = delete;
    ОкружениеОбмена& operator=(const ОкружениеОбмена&) = delete;

    TemporarySettings настройки;
    ПамятьСекретов секреты;
    ПакетТеста пакет;

private:
    std::optional<Service<ХранилищеСекретов>::Scope> m_секретыУстановлены;
};

// The log's first element of the XPath, or a null node.
inline pugi::xml_node узел(const char* xpath) {
    pugi::xml_document* d = ЖурналОбмена::общий().документ();
    return d ? d->select_node(xpath).node() : pugi::xml_node();
}
inline QString атрибут(const char* xpath, const char* name) { return QString::fromUtf8(узел(xpath).attribute(name).value()); }

// The road of a send and a refresh through whatever presses the keys: `нажать` runs the
// window's own key ("keySend", then "keyRefresh") with the plan `пакет.план` and its package
// `пакет.zip` selected. The log must hold, afterwards, the package sent with its number and
// state, then its state Y and its received document.
inline ::testing::AssertionResult ПроверитьОтправкуИОбновление(const PortalTestServer& server, const ПакетТеста& пакет,
                                                             const std::function<void(const QString& ключ)>& нажать) {
    server.setMode(QStringLiteral("ok"));
    нажать(QStringLiteral("keySend"));
    if (server.sentPackage() != пакет.байты)
        return ::testing::AssertionFailure() << "the portal got no package: " << server.requests().toStdString();
    const QString num = атрибут("//vmrfiles/send/zip", "num");
    if (num != u"77-123" || атрибут("//vmrfiles/send/zip", "status") != u"W" ||
        атрибут("//vmrfiles/send/zip", "statuscode") != u"0001" || атрибут("//vmrfiles/send/zip", "date_o").isEmpty())
        return ::testing::AssertionFailure() << "the sent package is not recorded: " << num.toStdString();
    нажать(QStringLiteral("keyRefresh"));
    if (атрибут("//vmrfiles/send/zip", "status") != u"Y")
        return ::testing::AssertionFailure() << "the refresh did not move W to Y";
    const QString файл = атрибут("//vmrfiles/send/zip/receipt", "sfile");
    if (!QFile::exists(файл))
        return ::testing::AssertionFailure() << "no received document: " << файл.toStdString();
    if (атрибут("//vmrfiles", "new") != u"1" || атрибут("//vmrfiles/send/zip", "new") != u"1")
        return ::testing::AssertionFailure() << "the news is not marked";
    return ::testing::AssertionSuccess();
}

}  // namespace portal_test
