#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <QTreeWidget>

#include <QAction>
#include <QToolBar>

#include "app/Globals.h"
#include "exchange/ExchangeLog.h"
#include "exchange/ExchangeOpening.h"
#include "exchange/HostilePackages.h"
#include "exchange/PackageRecords.h"
#include "exchange/PackageList.h"
#include "exchange/widgets/ExchangeDetails.h"
#include "exchange/widgets/ExchangeWindow.h"
#include "exchange/PortalTestServer.h"
#include "shell/widgets/PortalClientCommands.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/SubdocEditorWindow.h"
#include "subdoc/widgets/ProtocolWindow.h"
#include "plan/PlanDocument.h"
#include "platform/SettingsStore.h"
#include "support/DialogDriver.h"
#include "support/FileBytes.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/Skips.h"

namespace {
namespace portal_commands_test {

using portal_test::атрибут;
using portal_test::узел;

using portal_test::общийСервер;
inline PortalTestServer& сервер() { return общийСервер(); }

// The window a command is run from: a main window with a status bar, the program's real
// message boxes, and every modal window that comes up noted (title and text) before it is
// answered by `ответ`.
class PortalCommandsOnScreen : public ::testing::Test {
protected:
    PortalCommandsOnScreen() {
        m_window.setWindowTitle(QStringLiteral("Обмен информацией с Росреестром"));
        m_window.resize(700, 450);
        m_window.show();
    }
    ВыборОбмена выбор() {
        ВыборОбмена v;
        v.окно = &m_window;
        v.путьПлана = m_package.план;
        v.путьZip = m_package.zip;
        v.статус = [this](const QString& t) { m_window.statusBar()->showMessage(t); };
        return v;
    }
    // Runs the command with the modal windows answered: `ответ` gets each window and returns
    // the button text to click ("" presses Esc, "-" when the answer dealt with the window).
    bool выполнить(const QString& key, const std::function<QString(QWidget*)>& ответ, ВыборОбмена v = {}) {
        if (!v.окно)
            v = выбор();
        modal::Driver watch([this, ответ](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w))
                m_shown << box->text();
            else
                m_shown << w->windowTitle();
            modal::screenshot(QStringLiteral("%1-%2")
                                  .arg(QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name()))
                                  .arg(m_shown.size()),
                              w);
            const QString button = ответ(w);
            if (button.isEmpty())
                QTest::keyClick(w, Qt::Key_Escape);
            else if (button != u"-") {
                EXPECT_TRUE(modal::click(w, button)) << button.toStdString();
            }
            return false;
        });
        return m_commands.выполнить(key, v);
    }

    // A new log holding the plan's package formed, as «Создать ZIP-архив» leaves it, its file
    // holding `bytes` (as it is when none); nothing sent to the portal yet.
    void сформировать(const std::optional<QByteArray>& bytes = std::nullopt) {
        ЖурналОбмена::общий().сбросить();
        QFile::remove(ПутьЖурналаОбмена());
        QFile::remove(ПутьКопииЖурналаОбмена());
        QFile::remove(сервер().folder() + QStringLiteral("/sent.zip"));
        if (bytes) {
            ASSERT_NO_FATAL_FAILURE(file_bytes::write(m_package.zip, *bytes));
        }
        ASSERT_TRUE(ЗаписатьСформированныйПакет(ЖурналОбмена::общий(), m_package.план, m_package.zip, {}));
    }

    // The exchange window opened on the plan (1280 by 800) and the plan's package selected in its
    // list, "Участок 5.zip"; nullptr, with the failure, when it is not there.
    QTreeWidgetItem* открытьСПакетом(ExchangeWindow*& window) {
        window = открытьОкноОбмена(m_package.план);
        if (!window) {
            ADD_FAILURE() << "no exchange window";
            return nullptr;
        }
        window->resize(1280, 800);
        QTreeWidgetItem* listed = window->packageTree()->currentItem();
        if (!listed) {
            ADD_FAILURE() << "no package listed";
            return nullptr;
        }
        EXPECT_EQ(listed->text(0), QStringLiteral("Участок 5.zip"));
        return listed;
    }

    // The exchange window opened on the plan as the main window's «Обм» opens it, and active.
    static ExchangeWindow* открытьОкноОбмена(const QString& plan) {
        static const СвязиОкнаОбмена links;
        ExchangeWindow* window = nullptr;
        ОткрытьОбмен(
            [&]() -> ОкноОбмена& {
                window = &ExchangeWindow::load(nullptr, links);
                return *window;
            },
            {plan, {}});
        if (window)
            (void)QTest::qWaitForWindowActive(window, modal::kAMomentMs);
        QApplication::processEvents();
        return window;
    }

    portal_test::ОкружениеОбмена m_env;
    portal_test::ПакетТеста& m_package = m_env.пакет;
    RealDialogs m_dialogs;
    QMainWindow m_window;
    КомандыКлиентаПортала m_commands;
    QStringList m_shown;
};

}  // namespace portal_commands_test

using portal_commands_test::PortalCommandsOnScreen;

TEST_F(PortalCommandsOnScreen, SendAndRefreshThroughTheCommandsAsAWindowPressesThem) {
    using namespace portal_commands_test;
    SKIP_WITHOUT_SERVER(сервер());
    EXPECT_TRUE(m_commands.доступны());
    EXPECT_TRUE(portal_test::ПроверитьОтправкуИОбновление(сервер(), m_package, [this](const QString& key) {
        выполнить(key, [](QWidget*) { return QStringLiteral("ОК"); });
    }));
    EXPECT_TRUE(m_shown.isEmpty()) << m_shown.join(u'\n').toStdString();
    EXPECT_EQ(m_window.statusBar()->currentMessage(), QStringLiteral("Обновление завершено."));
}

TEST_F(PortalCommandsOnScreen, TheOverwriteQuestionOffersCopyOverwriteAndOverwriteAllAndEscKeepsACopy) {
    using namespace portal_commands_test;
    SKIP_WITHOUT_SERVER(сервер());
    ASSERT_TRUE(выполнить(QStringLiteral("keySend"), [](QWidget*) { return QString(); }));
    ASSERT_TRUE(выполнить(QStringLiteral("keyRefresh"), [](QWidget*) { return QString(); }));
    const QString folder = ПапкаПрограммы() + QStringLiteral("/Полученные документы");
    // Esc: a copy.
    QStringList buttons;
    выполнить(QStringLiteral("keyRefreshAll2"), [&buttons](QWidget* w) {
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->isVisible())
                buttons << b->text();
        return QString();
    });
    EXPECT_EQ(m_shown, QStringList{QStringLiteral("Полученный файл \"notice.pdf\" уже существует в папке \"%1\".").arg(folder)});
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Перезаписать"), QStringLiteral("Перезаписать все"),
                                    QStringLiteral("Сохранить копию")}));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/notice (1).pdf")));
    EXPECT_EQ(атрибут("//receipt", "sfile"), folder + QStringLiteral("/notice (1).pdf")) << "the copy's receipt first";
    // "Перезаписать все": asked once, then never again in this run.
    m_shown.clear();
    выполнить(QStringLiteral("keyRefreshAll2"), [](QWidget*) { return QStringLiteral("Перезаписать все"); });
    EXPECT_EQ(m_shown.size(), 1);
    выполнить(QStringLiteral("keyRefreshAll2"), [](QWidget*) { return QStringLiteral("Сохранить копию"); });
    EXPECT_EQ(m_shown.size(), 1);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/notice (2).pdf")));
}

TEST_F(PortalCommandsOnScreen, MissingSettingsAreRefusedInAMessageOfTheWindow) {
    using namespace portal_commands_test;
    SKIP_WITHOUT_SERVER(сервер());
    SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("МПОКАТОПакет"), QString());
    EXPECT_FALSE(выполнить(QStringLiteral("keySend"), [](QWidget*) { return QStringLiteral("ОК"); }));
    EXPECT_EQ(m_shown, QStringList{QStringLiteral("Отправка невозможна, так как не заполнено обязательное поле \"! ОКАТО\" в "
                                                  "окне \"Настройки\".")});
    EXPECT_FALSE(узел("//zip"));
}

TEST_F(PortalCommandsOnScreen, DeleteAsksInTheWindowAndShowInFolderNamesAMissingFile) {
    using namespace portal_commands_test;
    SKIP_WITHOUT_SERVER(сервер());
    ASSERT_TRUE(выполнить(QStringLiteral("keySend"), [](QWidget*) { return QString(); }));
    ВыборОбмена v = выбор();
    v.позицияКонтейнера = 0;
    v.позицияЭлемента = 0;
    EXPECT_TRUE(выполнить(QStringLiteral("keyDelete"), [](QWidget*) { return QStringLiteral("Да"); }, v));
    EXPECT_EQ(m_shown.last(),
              QStringLiteral("Удалить из списка ZIP-архив \"Участок 5.zip\"? Сведения на сервере Росреестра не удаляются."));
    EXPECT_FALSE(узел("//zip"));
    v.путьДокумента = ПапкаПрограммы() + QStringLiteral("/Полученные документы/нет.pdf");
    выполнить(QStringLiteral("путь"), [](QWidget*) { return QStringLiteral("ОК"); }, v);
    EXPECT_EQ(m_shown.last(), QStringLiteral("Файл \"нет.pdf\", расположенный в папке \"%1\", не найден.")
                                  .arg(ПапкаПрограммы() + QStringLiteral("/Полученные документы")));
}

// Two plans whose paths differ only in letter case: «Удалить из списка» in the exchange window
// removes the package of the plan selected there, never the other plan's.
TEST_F(PortalCommandsOnScreen, DeleteInTheWindowActsOnThePlanSelectedNotOneDifferingInCase) {
    using namespace portal_commands_test;
    SKIP_WITHOUT_SERVER(сервер());
    ЖурналОбмена& log = ЖурналОбмена::общий();
    ASSERT_TRUE(log.ЖурналОбменаЗагружен(true));
    pugi::xml_node root = log.документ()->document_element();
    for (const char* plan : {"/p/План.vmr", "/p/план.vmr"}) {
        pugi::xml_node record = root.append_child("vmrfiles");
        record.append_attribute("path").set_value(plan);
        pugi::xml_node zip = record.append_child("send").append_child("zip");
        zip.append_attribute("filezip").set_value((QByteArray("/a") + plan + ".zip").constData());
        zip.append_attribute("num").set_value(plan);
        zip.append_attribute("status").set_value("Y");
    }
    ASSERT_TRUE(log.СохранитьЖурналОбмена(true));
    const Service<КомандыПортала>::Scope commands(std::make_unique<КомандыКлиентаПортала>());
    ExchangeWindow* window = открытьОкноОбмена(QStringLiteral("/p/план.vmr"));
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->planTree()->currentItem(), nullptr);
    EXPECT_EQ(window->planTree()->currentItem()->toolTip(0), QStringLiteral("/p/план.vmr"));
    ASSERT_NE(window->packageTree()->currentItem(), nullptr);
    EXPECT_EQ(window->packageTree()->currentItem()->text(0), QStringLiteral("план.vmr.zip"));
    QWidget* button = window->toolbar()->widgetForAction(window->button(QStringLiteral("keyDelete")));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    {
        modal::Driver watch([this](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w))
                m_shown << box->text();
            EXPECT_TRUE(modal::click(w, QStringLiteral("Да")));
            return false;
        });
        QTest::mouseClick(button, Qt::LeftButton);
    }
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(m_shown[0], QStringLiteral("Удалить из списка ZIP-архив \"план.vmr.zip\"? Сведения на сервере Росреестра не удаляются."));
    EXPECT_EQ(атрибут("//vmrfiles[@path='/p/План.vmr']/send/zip", "num"), QStringLiteral("/p/План.vmr"));
    EXPECT_FALSE(узел("//vmrfiles[@path='/p/план.vmr']/send/zip"));
    delete window;
}

// A formed package whose archive was made as the build before the folder rule made some (its
// document names the drawing bare, the archive holds it in «Images/»): the exchange window lists
// it marked, with the reason in its comment, and its «Отправить» asks first, «Нет» the default:
// nothing reaches the portal. A sound archive beside it is listed plain and sent without a word.
TEST_F(PortalCommandsOnScreen, APackageWhoseDocumentDoesNotMatchItsArchiveIsMarkedAndNotSent) {
    using namespace portal_commands_test;
    SKIP_WITHOUT_SERVER(сервер());
    const Service<КомандыПортала>::Scope commands(std::make_unique<КомандыКлиентаПортала>());
    const struct {
        const char* name;
        const char* named;
        bool marked;
    } cases[] = {{"made before the folder rule", "Чертеж.pdf", true}, {"sound", "Images/Чертеж.pdf", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        portal_test::ЗаписатьАрхивПакета(m_package, QString::fromUtf8(c.named), QStringLiteral("Images/Чертеж.pdf"));
        ASSERT_NO_FATAL_FAILURE(сформировать());

        ExchangeWindow* window = nullptr;
        QTreeWidgetItem* listed = открытьСПакетом(window);
        ASSERT_NE(listed, nullptr);
        const QString missing = QStringLiteral("В документе указан файл \"Чертеж.pdf\", которого нет в архиве");
        const QString unnamed = QStringLiteral("В архиве есть файл \"Images/Чертеж.pdf\", которого электронный документ не называет");
        if (c.marked) {
            EXPECT_EQ(listed->data(0, Qt::UserRole + 2).toInt(), КартинкаПредупреждения);
            EXPECT_TRUE(listed->toolTip(0).contains(missing)) << listed->toolTip(0).toStdString();
            EXPECT_EQ(window->details()->text("status"), QStringLiteral("Не отправлено. Отправлять не следует: см. комментарий."));
            EXPECT_TRUE(window->details()->text("textst").startsWith(missing)) << window->details()->text("textst").toStdString();
            EXPECT_TRUE(window->details()->text("textst").contains(unnamed)) << window->details()->text("textst").toStdString();
            modal::screenshot(QStringLiteral("exchange-window-package-not-matching"), window);
        } else {
            EXPECT_NE(listed->data(0, Qt::UserRole + 2).toInt(), КартинкаПредупреждения);
            EXPECT_EQ(window->details()->text("status"), QStringLiteral("Не отправлено."));
        }
        QWidget* send = window->toolbar()->widgetForAction(window->button(QStringLiteral("keySend")));
        ASSERT_NE(send, nullptr);
        ASSERT_TRUE(send->isEnabled());
        m_shown.clear();
        QList<QMessageBox::StandardButton> defaults;
        {
            modal::Driver watch([this, &defaults](QWidget* w) {
                if (auto* box = qobject_cast<QMessageBox*>(w)) {
                    m_shown << box->text();
                    defaults << box->standardButton(box->defaultButton());
                    modal::screenshot(QStringLiteral("exchange-window-send-not-matching"), box);
                }
                EXPECT_TRUE(modal::click(w, QStringLiteral("Нет")));
                return false;
            });
            QTest::mouseClick(send, Qt::LeftButton);
        }
        if (c.marked) {
            ASSERT_EQ(m_shown.size(), 1) << m_shown.join(u'\n').toStdString();
            EXPECT_TRUE(m_shown[0].startsWith(QStringLiteral("ZIP-архив \"Участок 5.zip\" не совпадает со своим электронным "
                                                             "документом:\r\n") + missing))
                << m_shown[0].toStdString();
            EXPECT_TRUE(m_shown[0].endsWith(QStringLiteral("Такой архив не будет принят. Все равно отправить?")));
            EXPECT_EQ(defaults.value(0), QMessageBox::No);
            EXPECT_TRUE(сервер().sentPackage().isEmpty());
            EXPECT_FALSE(узел("//vmrfiles/send/zip"));
            EXPECT_EQ(атрибут("//vmrfiles/file", "warning"), QString()) << "the check marks nothing in the log";
        } else {
            EXPECT_TRUE(m_shown.isEmpty()) << m_shown.join(u'\n').toStdString();
            EXPECT_EQ(сервер().sentPackage(), m_package.байты);
            EXPECT_EQ(атрибут("//vmrfiles/send/zip", "num"), QStringLiteral("77-123"));
        }
        delete window;
    }
}

// Packages from elsewhere (hostile-packages table), formed for the plan: the exchange window lists
// each with the stop sign, its status says it cannot be sent and its comment (and the hint over it)
// names the entry and what is wrong; the window's «Отправить» is refused at once in a critical
// message, without the question «Все равно отправить?»: nothing reaches the portal. The package as
// the program makes it is listed plain and goes.
TEST_F(PortalCommandsOnScreen, AHostilePackageIsMarkedInTheListAndRefusedByTheSend) {
    using namespace portal_commands_test;
    SKIP_WITHOUT_SERVER(сервер());
    const Service<КомандыПортала>::Scope commands(std::make_unique<КомандыКлиентаПортала>());
    const auto отправить = [this](ExchangeWindow* window, QList<QMessageBox::Icon>& icons) {
        QWidget* send = window->toolbar()->widgetForAction(window->button(QStringLiteral("keySend")));
        ASSERT_NE(send, nullptr);
        ASSERT_TRUE(send->isEnabled());
        m_shown.clear();
        modal::Driver watch([this, &icons](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                m_shown << box->text();
                icons << box->icon();
            }
            EXPECT_TRUE(modal::click(w, QStringLiteral("ОК")));
            return false;
        });
        QTest::mouseClick(send, Qt::LeftButton);
    };
    bool pictured = false;
    for (const hostile_packages::Случай& c : hostile_packages::случаи()) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(сформировать(c.байты));
        ExchangeWindow* window = nullptr;
        QTreeWidgetItem* listed = открытьСПакетом(window);
        ASSERT_NE(listed, nullptr);
        EXPECT_EQ(listed->data(0, Qt::UserRole + 2).toInt(), КартинкаОтказа);
        EXPECT_TRUE(listed->toolTip(0).contains(c.первая)) << listed->toolTip(0).toStdString();
        EXPECT_EQ(window->details()->text("status"), QStringLiteral("Не отправлено. Отправить нельзя: см. комментарий."));
        EXPECT_TRUE(window->details()->text("textst").startsWith(c.первая)) << window->details()->text("textst").toStdString();
        if (!pictured) {
            modal::screenshot(QStringLiteral("exchange-window-hostile-package"), window);
            pictured = true;
        }
        QList<QMessageBox::Icon> icons;
        ASSERT_NO_FATAL_FAILURE(отправить(window, icons));
        ASSERT_EQ(m_shown.size(), 1) << m_shown.join(u'\n').toStdString();
        EXPECT_EQ(icons.value(0), QMessageBox::Critical);
        EXPECT_TRUE(m_shown[0].startsWith(
            QStringLiteral("Отправка невозможна: ZIP-архив \"Участок 5.zip\" не годится для отправки.\r\n") + c.первая))
            << m_shown[0].toStdString();
        EXPECT_TRUE(сервер().sentPackage().isEmpty());
        EXPECT_FALSE(узел("//vmrfiles/send/zip"));
        EXPECT_TRUE(узел("//vmrfiles/file"));
        delete window;
    }
    const QByteArray sound = hostile_packages::обычныйПакет();
    ASSERT_NO_FATAL_FAILURE(сформировать(sound));
    ExchangeWindow* window = nullptr;
    QTreeWidgetItem* listed = открытьСПакетом(window);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->data(0, Qt::UserRole + 2).toInt(), 17);
    EXPECT_EQ(window->details()->text("status"), QStringLiteral("Не отправлено."));
    QList<QMessageBox::Icon> icons;
    ASSERT_NO_FATAL_FAILURE(отправить(window, icons));
    EXPECT_TRUE(m_shown.isEmpty()) << m_shown.join(u'\n').toStdString();
    EXPECT_EQ(сервер().sentPackage(), sound);
    EXPECT_EQ(атрибут("//vmrfiles/send/zip", "num"), QStringLiteral("77-123"));
    delete window;
}

// A portal address that is not https greys the portal's buttons, and the window's status line
// says why (an account in the address is never shown).
TEST_F(PortalCommandsOnScreen, APortalAddressThatIsNotHttpsIsSaidInTheStatusLine) {
    using namespace portal_commands_test;
    const Service<КомандыПортала>::Scope commands(std::make_unique<КомандыКлиентаПортала>());
    struct Case {
        const char* address;
        const char* line;
    } cases[] = {
        {"http://portal.example.org/api/",
         "Портал Росреестра доступен только по https: адрес \"http://portal.example.org/api/\" не подходит (он должен "
         "начинаться с \"https://\" и не содержать имени и пароля). Отправка и обновление недоступны."},
        {"https://user:secret@portal.example.org/api/",
         "Портал Росреестра доступен только по https: адрес \"https://portal.example.org/api/\" не подходит (он должен "
         "начинаться с \"https://\" и не содержать имени и пароля). Отправка и обновление недоступны."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        SettingsStore::setValue(QStringLiteral("Settings"), QStringLiteral("МППортал"), QString::fromUtf8(c.address));
        ExchangeWindow* window = открытьОкноОбмена(QStringLiteral("/p/План.vmr"));
        ASSERT_NE(window, nullptr);
        for (const char* key : {"keySend", "keyRefresh", "keyDelete"})
            EXPECT_FALSE(window->button(QString::fromLatin1(key))->isEnabled()) << key;
        EXPECT_EQ(window->statusPanel()->text(), QString::fromUtf8(c.line));
        modal::screenshot(QStringLiteral("exchange-window-not-https"), window);
        delete window;
    }
}

TEST_F(PortalCommandsOnScreen, ANewRequestFromTheRegisterGroupAsksOnceAndOpensTheEditorOwnedByTheWindow) {
    using namespace portal_commands_test;
    ВыборОбмена v = выбор();
    v.ключУзла = QStringLiteral("requestGRP");
    QWidget* editorParent = nullptr;
    выполнить(QStringLiteral("keyNewReq"),
              [&editorParent](QWidget* w) {
                  if (auto* box = qobject_cast<QMessageBox*>(w))
                      return box->text().startsWith(QStringLiteral("Создать")) ? QStringLiteral("Да") : QStringLiteral("Нет");
                  editorParent = w->parentWidget();
                  w->close();
                  return QStringLiteral("-");
              },
              v);
    ASSERT_EQ(m_shown.size(), 2) << m_shown.join(u'\n').toStdString();
    EXPECT_EQ(m_shown[0], QStringLiteral("Создать новый запрос сведений из ЕГРП?"));
    EXPECT_TRUE(m_shown[1].startsWith(QStringLiteral("Новый запрос сведений из ЕГРП"))) << m_shown[1].toStdString();
    EXPECT_EQ(editorParent, &m_window);
    EXPECT_FALSE(узел("//requestGRP")) << "closed without saving: nothing recorded";
}

TEST_F(PortalCommandsOnScreen, ANewRequestAsksItsKindAndTheCadastreOneOpensNothing) {
    using namespace portal_commands_test;
    ВыборОбмена v = выбор();
    v.ключУзла = QStringLiteral("file");
    выполнить(QStringLiteral("newReq"), [](QWidget*) { return QStringLiteral("Да"); }, v);
    EXPECT_EQ(m_shown, QStringList{QStringLiteral("Выберите тип нового запроса: \"Да\" - запрос сведений из ГКН, \"Нет\" - "
                                                  "запрос сведений из ЕГРП.")});
    EXPECT_EQ(m_window.statusBar()->currentMessage(),
              QStringLiteral("Запрос сведений из ГКН не создан: ни один вид документа программы его не описывает."));
    // Отмена: nothing.
    m_shown.clear();
    выполнить(QStringLiteral("newReq"), [](QWidget*) { return QStringLiteral("Отмена"); }, v);
    EXPECT_EQ(m_shown.size(), 1);
}

}  // namespace

namespace {
namespace portal_commands_test {

// A field of the request's window by its id.
void заполнитьПоле(SubdocEditorWindow& w, const char* id, const QString& value) {
    const int d = w.описание()->НомерЗакладки(QString::fromUtf8(id));
    ASSERT_GE(d, 0) << id;
    w.документ().setValue(d, value);
}

// The answers to the windows of a new register request: the request's editor is filled by
// `заполнить` and saved with its own button (a save that leaves it open is noted in `other` and
// the window closed unsaved); the question before creating it is answered Yes; any other window
// is noted in `other` (a protocol with its text) and closed.
std::function<QString(QWidget*)> ответыЗапроса(std::function<void(SubdocEditorWindow&)> заполнить, QStringList& other) {
    return [заполнить, &other](QWidget* w) {
        if (auto* editor = qobject_cast<SubdocEditorWindow*>(w)) {
            заполнить(*editor);
            QAction* action = editor->кнопка(QStringLiteral("SaveClose"));
            QWidget* button = action ? editor->toolBar()->widgetForAction(action) : nullptr;
            EXPECT_NE(button, nullptr);
            const qsizetype said = other.size();
            if (button)
                QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            // Saved, it closes; one that said why it did not save stays open, and is noted and
            // closed unsaved.
            modal::when(editor, [editor, &other, said] { return !editor->isVisible() || other.size() > said; }, [editor, &other] {
                if (!editor->isVisible())
                    return;
                other << QStringLiteral("the editor stayed open: ") + editor->windowTitle();
                editor->установитьИзменен(false);
                editor->close();
            });
            return QStringLiteral("-");
        }
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            if (box->text().startsWith(QStringLiteral("Создать")))
                return QStringLiteral("Да");
            other << box->text();
            return box->buttons().value(0)->text().remove(u'&');
        }
        if (auto* protocol = qobject_cast<ProtocolWindow*>(w))
            other << protocol->text();
        other << w->metaObject()->className() + QStringLiteral(" ") + w->windowTitle();
        w->close();
        return QStringLiteral("-");
    };
}

}  // namespace portal_commands_test
}  // namespace

// The request's editor keeps a document with critical errors: the window stays open, and once
// it is closed unsaved nothing reaches the log or the portal.
TEST_F(PortalCommandsOnScreen, ARegisterRequestTheEditorRefusesToSaveIsNeitherRecordedNorSent) {
    using namespace portal_commands_test;
    SKIP_WITHOUT_SERVER(сервер());
    ВыборОбмена v = выбор();
    v.ключУзла = QStringLiteral("requestGRP");
    QStringList other;
    выполнить(QStringLiteral("keyNewReq"),
              ответыЗапроса(
                  [](SubdocEditorWindow& editor) {
                      заполнитьПоле(editor, "RequestGRP/Request/Declarant", QStringLiteral("ООО Ромашка, ИНН 7701234567"));
                  },
                  other),
              v);
    const QString said = other.join(u'\n');
    EXPECT_TRUE(said.contains(QStringLiteral("При сохранении в введенных данных обнаружены критические ошибки."))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Не заполнено обязательное поле \"! Вид документа\" на вкладке \"ЗапросЕГРП\"."))) << said.toStdString();
    EXPECT_FALSE(узел("//requestGRP"));
    EXPECT_FALSE(сервер().requests().contains(QStringLiteral("/requests")));
}

// A request filled in its editor and saved with the editor's own button: the window closes, the
// request is recorded in the log as a new "requestGRP" with its XML and date, and sent.
TEST_F(PortalCommandsOnScreen, ARegisterRequestFilledAndSavedInItsEditorIsRecordedAndSent) {
    using namespace portal_commands_test;
    SKIP_WITHOUT_SERVER(сервер());
    ВыборОбмена v = выбор();
    v.ключУзла = QStringLiteral("requestGRP");
    QStringList other;
    выполнить(QStringLiteral("keyNewReq"),
              ответыЗапроса(
                  [](SubdocEditorWindow& editor) {
                      const char* prefix = "RequestGRP/Request/RequiredData/";
                      const std::pair<QString, QString> values[] = {
                          {"RequiredDataDocument/ContentDocument/Code_Document", "558101010000"},
                          {"RequiredDataDocument/ContentDocument/Number", "47-01"},
                          {"RequiredDataRealty/ExtractRealty/Objects/Parcel/Description/Address/Areas/Value", "1500"},
                          {"RequiredDataRealty/ExtractRealty/Objects/Parcel/Description/Address/Areas/Unit", "055"},
                          // An address field keeps the nested document and shows its text below it.
                          {"RequiredDataRealty/ExtractRealty/Objects/Parcel/Description/Address/Location",
                           "<Location><Note>Ленинградская область, д. Кипень</Note></Location>"},
                          {"RequiredDataRealty/ExtractRealty/Objects/Parcel/Description/Address/Location/XMLText",
                           "Ленинградская область, д. Кипень"},
                          {"RequiredDataRealty/ExtractRealty/Objects/Object/ObjKind", "1"},
                          {"RequiredDataRealty/ExtractRealty/Objects/Object/Location",
                           "<Location><Note>Ленинградская область, д. Кипень</Note></Location>"},
                          {"RequiredDataRealty/ExtractRealty/Objects/Object/Location/XMLText", "Ленинградская область, д. Кипень"},
                          {"RequiredDataSubject/ExtractSubjectRegion/Owner",
                           "<Owner><PersonO><FIO><Surname>Иванов</Surname><First>Иван</First></FIO></PersonO></Owner>"},
                          {"RequiredDataSubject/ExtractSubjectRegion/Owner/XMLText", "Иванов Иван"},
                      };
                      for (const auto& [id, value] : values)
                          заполнитьПоле(editor, (QString::fromUtf8(prefix) + id).toUtf8().constData(), value);
                      заполнитьПоле(editor, "RequestGRP/Request/Delivery", QStringLiteral("1"));
                      заполнитьПоле(editor, "RequestGRP/Request/Declarant/XMLText",
                                    QStringLiteral("<DeclarantD><Declarant><Organization><Name>ООО Ромашка</Name>"
                                                   "<INN>7701234567</INN></Organization></Declarant></DeclarantD>"));
                      заполнитьПоле(editor, "RequestGRP/Request/Declarant", QStringLiteral("ООО Ромашка, ИНН 7701234567"));
                  },
                  other),
              v);
    EXPECT_TRUE(other.isEmpty()) << other.join(u'\n').toStdString();
    const QString recorded = QString::fromUtf8(узел("//vmrfiles/request/requestGRP").text().get());
    EXPECT_TRUE(recorded.startsWith(QStringLiteral("<RequestGRP"))) << recorded.toStdString();
    for (const char* part : {"<Number>47-01</Number>", "<Surname>Иванов</Surname>", "<INN>7701234567</INN>"})
        EXPECT_TRUE(recorded.contains(QString::fromUtf8(part))) << part << "\n" << recorded.toStdString();
    EXPECT_EQ(атрибут("//vmrfiles/request/requestGRP", "new"), QStringLiteral("1"));
    EXPECT_FALSE(атрибут("//vmrfiles/request/requestGRP", "date").isEmpty());
    QFile sent(сервер().folder() + QStringLiteral("/request.xml"));
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(sent.readAll()), recorded);
    EXPECT_TRUE(сервер().requests().contains(QStringLiteral("X-Tessera-Kind=requestGRP")));
}
