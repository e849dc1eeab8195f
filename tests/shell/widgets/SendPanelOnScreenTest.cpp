#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

#include <functional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "app/Globals.h"
#include "mainwindow/widgets/MainWindow.h"
#include "mainwindow/widgets/PlanFileCommands.h"
#include "mainwindow/widgets/PortalPanel.h"
#include "mainwindow/widgets/ShellCommands.h"
#include "exchange/ExchangeLog.h"
#include "exchange/ExchangeLookups.h"
#include "exchange/HostilePackages.h"
#include "exchange/PortalTestServer.h"
#include "shell/widgets/PortalClientCommands.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/PlanFileState.h"
#include "support/DialogDriver.h"
#include "support/FileBytes.h"
#include "support/ModalWindows.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"

namespace {
namespace send_panel_on_screen_test {

// The package formed as "Создать ZIP-архив межевого плана" leaves it: the archive in the plan's
// field and in the plan's record of the log; the panel read again, «Отправить» available.
void сформироватьПакет(MainWindow& window, const portal_test::ПакетТеста& package) {
    const int d = НомерЗакладки(QStringLiteral("XMLПутьКФайлуZIP"));
    ASSERT_GE(d, 0);
    currentPlan().setValue(НомерЭлемента(1, d), package.zip);
    ЖурналОбмена& log = ЖурналОбмена::общий();
    ASSERT_TRUE(log.ЖурналОбменаЗагружен(true));
    const QString plan = ПутьФайлаПлана(currentPlan().файл().TextFile, ПоляПутиИзПлана(window.planCommands().environment()));
    pugi::xml_node record = log.документ()->document_element().append_child("vmrfiles");
    record.append_attribute("path").set_value(plan.toUtf8().constData());
    record.append_child("file").text().set(package.zip.toUtf8().constData());
    ASSERT_TRUE(log.СохранитьЖурналОбмена());
    window.shell().refreshPortalStatus();
    ASSERT_TRUE(window.shell().portalPanel()->sendButton()->isEnabled());
}

// The main window as the user has it, `width` wide (the program's real message boxes, the portal
// client installed as at start), the plan's package formed; `body` acts in it, and the plan is
// left unchanged and closed after.
void вГлавномОкне(const portal_test::ПакетТеста& package, int width, const std::function<void(MainWindow&)>& body) {
    const Service<КомандыПортала>::Scope commands(std::make_unique<КомандыКлиентаПортала>());
    SettingsStore::setValue("User", "QNewPart", "0");
    сброситьФайлПланаПрограммы();
    {
        RealDialogs dialogs;
        MainWindow window;
        window.resize(width, 800);
        window.show();
        сформироватьПакет(window, package);
        if (!::testing::Test::HasFatalFailure())
            body(window);
        currentPlan().УстановитьПланИзменен(false);
    }
    сброситьФайлПланаПрограммы();
}

// A new user's road: the plan's package named in its field, the settings filled, then the main
// window's "Отправить" (the question to save, the package's question) and "Обновить все",
// with the program's real message boxes answered on screen and the portal client installed as
// at start.
TEST(SendPanelOnScreen, TheMainWindowSendsThePlansPackageAndRefreshesItsState) {
    const PortalTestServer& server = portal_test::общийСервер();
    if (!server.missing().isEmpty())
        GTEST_SKIP() << server.missing().toStdString();
    portal_test::ОкружениеОбмена env;
    const portal_test::ПакетТеста& package = env.пакет;
    вГлавномОкне(package, 1200, [&](MainWindow& window) {
        QStringList shown;
        modal::Driver watch([&shown](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box)
                return false;
            shown << box->text();
            modal::screenshot(QStringLiteral("send-panel-%1").arg(shown.size()), box);
            // Not saving the plan; sending the package.
            modal::click(box, box->text().startsWith(QStringLiteral("Отправить ZIP-архив")) ? QStringLiteral("Да")
                                                                                               : QStringLiteral("Нет"));
            return false;
        });
        window.shell().portalPanel()->sendButton()->click();
        ASSERT_EQ(shown.size(), 2) << shown.join(u'\n').toStdString();
        EXPECT_EQ(shown[1], QStringLiteral("Отправить ZIP-архив \"Участок 5.zip\", сохраненный в папке \"%1\"?")
                                .arg(ПапкаПрограммы() + QStringLiteral("/Архив")));
        EXPECT_EQ(server.sentPackage(), package.байты);
        EXPECT_EQ(portal_test::атрибут("//vmrfiles/send/zip", "num"), QStringLiteral("77-123"));
        EXPECT_EQ(portal_test::атрибут("//vmrfiles/send/zip", "status"), QStringLiteral("W"));
        // The panel says so when the send ends, though the exchange window is now on top and the
        // main window is not activated again.
        QLabel* status = window.shell().portalPanel()->statusLabel();
        EXPECT_EQ(status->text(), QStringLiteral("принято в обработку"));
        EXPECT_EQ(window.shell().portalPanel()->countsLabel()->text(), QStringLiteral("1 / 0"));
        modal::screenshot(QStringLiteral("send-panel-after-send"), &window);
        window.shell().portalPanel()->refreshButton()->click();
        EXPECT_EQ(shown.size(), 2) << "a refresh asks nothing";
        EXPECT_EQ(portal_test::атрибут("//vmrfiles/send/zip", "status"), QStringLiteral("Y"));
        EXPECT_EQ(status->text(), QStringLiteral("зарегистрировано"));
        EXPECT_TRUE(QFile::exists(portal_test::атрибут("//vmrfiles/send/zip/receipt", "sfile")));
        modal::screenshot(QStringLiteral("send-panel-after-refresh"), &window);
    });
}

// A package made as the build before the folder rule made some (the document names the drawing
// bare, the archive holds it in «Images/»): the panel says not to send it and why, and «Отправить»
// asks after the package's question, «Нет» the default; nothing reaches the portal. The same
// package made sound is said «не отправлено.» and sent after the package's question alone.
TEST(SendPanelOnScreen, APackageWhoseDocumentDoesNotMatchItsArchiveIsSaidAndNotSent) {
    const PortalTestServer& server = portal_test::общийСервер();
    if (!server.missing().isEmpty())
        GTEST_SKIP() << server.missing().toStdString();
    const struct {
        const char* name;
        const char* named;
        const char* entry;
        const char* status;
        const char* why;  // the first line of the check's question (none: the package is sound)
    } cases[] = {
        {"made before the folder rule", "Чертеж.pdf", "Images/Чертеж.pdf",
         "не отправлено. Отправлять не следует: файлы архива не совпадают с его электронным документом.",
         "В документе указан файл \"Чертеж.pdf\", которого нет в архиве"},
        {"sound", "Images/Чертеж.pdf", "Images/Чертеж.pdf", "не отправлено.", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        portal_test::ОкружениеОбмена env;
        // The backup of the case before (sealed under its own key) is no log of this one.
        QFile::remove(ПутьКопииЖурналаОбмена());
        portal_test::ПакетТеста& package = env.пакет;
        portal_test::ЗаписатьАрхивПакета(package, QString::fromUtf8(c.named), QString::fromUtf8(c.entry));
        вГлавномОкне(package, 1280, [&](MainWindow& window) {
            EXPECT_EQ(window.shell().portalPanel()->statusLabel()->text(), QString::fromUtf8(c.status));
            modal::screenshot(QStringLiteral("send-panel-package-%1").arg(QString::fromUtf8(c.name).replace(u' ', u'-')),
                              &window);
            QStringList shown;
            QList<QMessageBox::StandardButton> defaults;
            modal::Driver watch([&shown, &defaults](QWidget* w) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box)
                    return false;
                shown << box->text();
                defaults << box->standardButton(box->defaultButton());
                modal::screenshot(QStringLiteral("send-panel-not-matching-%1").arg(shown.size()), box);
                // Not saving the plan; the package's question «Да»; the check's «Нет».
                modal::click(box, box->text().startsWith(QStringLiteral("Отправить ZIP-архив")) ? QStringLiteral("Да")
                                                                                                   : QStringLiteral("Нет"));
                return false;
            });
            window.shell().portalPanel()->sendButton()->click();
            ASSERT_GE(shown.size(), 2) << shown.join(u'\n').toStdString();
            EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Отправить ZIP-архив \"Участок 5.zip\"")));
            if (!c.why) {
                EXPECT_EQ(shown.size(), 2) << shown.join(u'\n').toStdString();
                EXPECT_EQ(server.sentPackage(), package.байты);
            } else {
                ASSERT_EQ(shown.size(), 3) << shown.join(u'\n').toStdString();
                EXPECT_TRUE(shown[2].startsWith(
                    QStringLiteral("ZIP-архив \"Участок 5.zip\" не совпадает со своим электронным документом:\r\n") +
                    QString::fromUtf8(c.why)))
                    << shown[2].toStdString();
                EXPECT_EQ(defaults.value(2), QMessageBox::No);
                EXPECT_TRUE(server.sentPackage().isEmpty());
                EXPECT_FALSE(portal_test::узел("//vmrfiles/send/zip"));
            }
        });
    }
}

// Packages from elsewhere (hostile-packages table): the panel names for each why it cannot be
// sent («не отправлено. Отправить нельзя: в архиве нет электронного документа.»), and the
// panel's «Отправить», after the plan's question («Нет») and the package's («Да»), is refused in
// a critical message that names the entry and what is wrong; nothing reaches the portal and the
// log keeps the package formed. The package as the program makes it then goes from the same window.
TEST(SendPanelOnScreen, AHostilePackageIsSaidByItsCauseAndRefused) {
    const PortalTestServer& server = portal_test::общийСервер();
    if (!server.missing().isEmpty())
        GTEST_SKIP() << server.missing().toStdString();
    portal_test::ОкружениеОбмена env;
    portal_test::ПакетТеста& package = env.пакет;
    вГлавномОкне(package, 1280, [&](MainWindow& window) {
        QStringList shown;
        QList<QMessageBox::Icon> icons;
        int refusals = 0;
        modal::Driver watch([&shown, &icons, &refusals](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box)
                return false;
            shown << box->text();
            icons << box->icon();
            // Not saving the plan; the package's question «Да»; the refusal read.
            const QString text = box->text();
            if (text.startsWith(QStringLiteral("Отправка невозможна")))
                modal::screenshot(QStringLiteral("send-panel-hostile-refusal-%1").arg(++refusals), box);
            modal::click(box, text.startsWith(QStringLiteral("Отправить ZIP-архив")) ? QStringLiteral("Да")
                              : text.startsWith(QStringLiteral("Отправка невозможна")) ? QStringLiteral("ОК")
                                                                                         : QStringLiteral("Нет"));
            return false;
        });
        bool pictured = false;
        for (const hostile_packages::Случай& c : hostile_packages::случаи()) {
            SCOPED_TRACE(c.name);
            ASSERT_NO_FATAL_FAILURE(file_bytes::write(package.zip, c.байты));
            window.shell().refreshPortalStatus();
            ПроверкаАрхива cause;
            cause.вид = c.вид;
            cause.отказы = {c.первая};
            EXPECT_EQ(window.shell().portalPanel()->statusLabel()->text(),
                      QStringLiteral("не отправлено. Отправить нельзя: ") + cause.причина());
            if (!pictured) {
                modal::screenshot(QStringLiteral("send-panel-hostile-package"), &window);
                pictured = true;
            }
            shown.clear();
            icons.clear();
            window.shell().portalPanel()->sendButton()->click();
            ASSERT_EQ(shown.size(), 3) << shown.join(u'\n').toStdString();
            EXPECT_TRUE(shown[1].startsWith(QStringLiteral("Отправить ZIP-архив \"Участок 5.zip\"")));
            EXPECT_EQ(icons[2], QMessageBox::Critical);
            EXPECT_TRUE(shown[2].startsWith(
                QStringLiteral("Отправка невозможна: ZIP-архив \"Участок 5.zip\" не годится для отправки.\r\n") + c.первая))
                << shown[2].toStdString();
            EXPECT_TRUE(server.sentPackage().isEmpty());
            EXPECT_FALSE(portal_test::узел("//vmrfiles/send/zip"));
            EXPECT_TRUE(portal_test::узел("//vmrfiles/file"));
        }
        const QByteArray sound = hostile_packages::обычныйПакет();
        ASSERT_NO_FATAL_FAILURE(file_bytes::write(package.zip, sound));
        window.shell().refreshPortalStatus();
        EXPECT_EQ(window.shell().portalPanel()->statusLabel()->text(), QStringLiteral("не отправлено."));
        shown.clear();
        window.shell().portalPanel()->sendButton()->click();
        EXPECT_EQ(shown.size(), 2) << shown.join(u'\n').toStdString();
        EXPECT_EQ(server.sentPackage(), sound);
        EXPECT_EQ(portal_test::атрибут("//vmrfiles/send/zip", "num"), QStringLiteral("77-123"));
    });
}

// «Отправить» while nothing listens at the portal's address (a port of 127.0.0.1 just freed): the
// refusal says first, in Russian, that the portal could not be reached, at which address and by
// which field it is set; libcurl's own words come after it as «Подробности: …».
TEST(SendPanelOnScreen, ARefusedConnectionSaysWhatAndWhere) {
    portal_test::ОкружениеОбмена env;
    const portal_test::ПакетТеста& package = env.пакет;
    // A port of 127.0.0.1 taken and given back at once: nothing listens there.
    int port = 0;
    {
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(socket, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof at;
        const bool bound = ::bind(socket, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
                           ::getsockname(socket, reinterpret_cast<sockaddr*>(&at), &length) == 0;
        ::close(socket);
        ASSERT_TRUE(bound);
        port = ntohs(at.sin_port);
    }
    const QString address = QStringLiteral("https://127.0.0.1:%1/").arg(port);
    const QString s = QStringLiteral("Settings");
    SettingsStore::setValue(s, QStringLiteral("МППортал"), address);
    SettingsStore::setValue(s, QStringLiteral("МПСертификат"), QStringLiteral("Инженер Иванов И. И."));
    SettingsStore::setValue(s, QStringLiteral("МПЛогин"), portal_test::Логин);
    SettingsStore::setValue(s, QStringLiteral("МПРегионПакет"), QStringLiteral("77"));
    SettingsStore::setValue(s, QStringLiteral("МПОКАТОПакет"), QStringLiteral("45000000000"));
    SettingsStore::setValue(s, QStringLiteral("МПТаймаутПортал"), QStringLiteral("30"));
    env.секреты.сохранить(QStringLiteral("МППароль"), portal_test::Пароль, nullptr);
    вГлавномОкне(package, 1200, [&](MainWindow& window) {
        QStringList shown;
        modal::Driver watch([&shown](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box)
                return false;
            shown << box->text();
            modal::screenshot(QStringLiteral("send-panel-refused-%1").arg(shown.size()), box);
            if (!modal::click(box, box->text().startsWith(QStringLiteral("Отправить ZIP-архив")) ? QStringLiteral("Да")
                                                                                                    : QStringLiteral("Нет")))
                box->defaultButton() ? box->defaultButton()->click() : box->accept();
            return false;
        });
        window.shell().portalPanel()->sendButton()->click();
        ASSERT_EQ(shown.size(), 3) << shown.join(u'\n').toStdString();
        const QString said = shown[2];
        EXPECT_TRUE(said.startsWith(QStringLiteral("Не удалось соединиться с порталом Росреестра по адресу \"%1")
                                        .arg(address)))
            << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("(адрес портала задает поле «Портал Росреестра» закладки «Отправка» "
                                                 "окна «Настройки»). Подробности: ")))
            << said.toStdString();
        // libcurl's English only after the Russian words.
        const qsizetype details = said.indexOf(QStringLiteral("Подробности: "));
        const qsizetype english = said.indexOf(QStringLiteral("onnect"));
        EXPECT_TRUE(english < 0 || english > details) << said.toStdString();
        EXPECT_FALSE(said.contains(portal_test::Пароль));
    });
}

}  // namespace send_panel_on_screen_test
}  // namespace
