#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "support/DialogDriver.h"
#include "support/GridOnScreen.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"

#include "editor/widgets/CommandBar.h"
#include "mainwindow/widgets/EditCommand.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "exchange/ExchangeLog.h"
#include "exchange/FileSigning.h"
#include "exchange/PackagePaths.h"
#include "exchange/widgets/ExchangeWindow.h"
#include "export/widgets/ProblemListDialog.h"
#include "platform/widgets/CertificateChooserDialog.h"
#include "import/widgets/CoordinateCopyDialog.h"
#include "address/KladrFixture.h"
#include "address/widgets/AddressDialog.h"
#include "app/Globals.h"
#include "app/widgets/ManualWindow.h"
#include "model/DescriptionTables.h"
#include "model/SectionTable.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/Clipboard.h"
#include "platform/KeySettings.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/ZipArchive.h"
#include "platform/widgets/StatusBarSink.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/widgets/PlanSubdocEditor.h"
#include "subdoc/widgets/SubdocEditorOpener.h"
#include "subdoc/widgets/SubdocEditorWindow.h"
#include "support/EngineerSigning.h"
#include "support/GostKeys.h"
#include "support/HeldService.h"
#include "support/ModalWindows.h"
#include "support/WidgetDriving.h"
#include "mainwindow/widgets/MainWindowOnScreen.h"

// The road of the chapter «Первый межевой план», as a new user walks it in the program's
// windows: an empty plan filled field by field (title page, customer, engineer, a formed plot
// whose points are pasted and whose sides and area F9 computes, the coordinate system, the
// drawing's PDF and the print's question), the export button, the engineer's GOST key and
// certificate chosen in the settings, «Подписать все», «Создать ZIP-архив» (every file at the
// path the document names it by, for the folder of the attachments empty, a point and a folder
// of its own; «Выгрузить в XML заново» asked there exporting, signing and packing at one answer;
// a file the document does not name refused) and the exchange window listing the package. Every
// message box is the program's real one, read and answered by its button, and the chapter says
// its words (вГлаве). With TESSERA_SCREENSHOTS set the windows of each step are saved there.
namespace {
namespace first_plan_road_test {

class FirstPlanRoad : public testing::Test {
protected:
    FirstPlanRoad() {
        // The question about an optional section is answered once for good: the steps add the
        // sections with «Добавить раздел».
        SettingsStore::setValue("User", "QNewPart", "0");
        сброситьФайлПланаПрограммы();
    }
    ~FirstPlanRoad() override {
        clipInstalled.reset();
        window.reset();
        currentPlan().УстановитьПланИзменен(false);
        сброситьФайлПланаПрограммы();
    }

    int поле(const char* key) const {
        const int d = НомерЗакладки(QString::fromUtf8(key));
        EXPECT_GE(d, 0) << key;
        return НомерЭлемента(1, d);
    }
    QString значение(const char* key) const { return currentPlan().value(поле(key)); }

    // The control of a field with the focus, its section shown (its first instance added as
    // "Добавить раздел" adds it).
    QWidget* встать(const char* key) {
        const int d = НомерЗакладки(QString::fromUtf8(key));
        if (d < 0)
            return nullptr;
        // Back in the main window, as the user's click brings it (after the document window).
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        (void)QTest::qWaitForWindowActive(window.get(), modal::kAMomentMs);
        показатьРаздел(*window, ЗаклРаздел(d));
        if (!currentPlan().ЭкземплярыРазделов(НомерРаздела(ЗаклРаздел(d)), 1)) {
            window->commandTable().button("RAdd")->trigger();
            показатьРаздел(*window, ЗаклРаздел(d));
        }
        QWidget* control = window->sectionEditor()->Элемент(НомерЭлемента(1, d), 0);
        if (!control)
            return nullptr;
        // From the top of the page down to the field, as the user scrolls to it.
        window->sectionEditor()->pageScrollBar()->setValue(0);
        QApplication::processEvents();
        встатьНаПоле(*window, control);
        const auto focused = [control] {
            QWidget* focus = QApplication::focusWidget();
            return focus && (focus == control || control->isAncestorOf(focus));
        };
        if (!modal::waitFor([&] { return focused() || (control->setFocus(), false); }))
            ADD_FAILURE() << key << ": the focus is not in the field but in "
                          << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() + " "
                                                                  + QApplication::focusWidget()->metaObject()->className()
                                                            : std::string("nothing"))
                          << "; the control " << control->objectName().toStdString() << " "
                          << control->metaObject()->className() << (control->isVisible() ? " shown" : " hidden")
                          << (control->isEnabled() ? " enabled" : " disabled")
                          << (window->isActiveWindow() ? " active" : " inactive");
        return control;
    }

    // The button beside a field («Заполнить», «Обзор...»), the page scrolled to it.
    QAbstractButton* кнопка(const char* key) {
        const int d = НомерЗакладки(QString::fromUtf8(key));
        if (d < 0)
            return nullptr;
        показатьРаздел(*window, ЗаклРаздел(d));
        auto* button = qobject_cast<QAbstractButton*>(window->sectionEditor()->Элемент(НомерЭлемента(1, d), 3));
        QScrollBar* page = window->sectionEditor()->pageScrollBar();
        page->setValue(0);
        while (button && !button->isVisible() && page->value() < page->maximum()) {
            page->setValue(page->value() + 1);
            QApplication::processEvents();
        }
        return button;
    }

    // «Обзор...» of a file field: the file dialog answered with the file's path; the field then
    // holds `stored` (a file of the program's rasters folder by its name alone).
    void выбратьФайл(const char* key, const QString& path, const QString& stored) {
        SCOPED_TRACE(key);
        QAbstractButton* browse = кнопка(key);
        ASSERT_NE(browse, nullptr);
        EXPECT_EQ(browse->text(), "Обзор...");
        bool shown = false;
        modal::Driver watch([&](QWidget* up) {
            if (!qobject_cast<QFileDialog*>(up))
                return false;
            shown = true;
            modal::typeAndAccept(up, path);
            return true;
        });
        QTest::mouseClick(browse, Qt::LeftButton);
        ASSERT_TRUE(modal::waitFor([&] { return shown && !QApplication::activeModalWidget(); }));
        EXPECT_EQ(значение(key), stored);
    }

    // Types the text into the field's box (a list's box takes it as typed), then leaves it by Tab.
    void вписать(const char* key, const QString& text) {
        SCOPED_TRACE(key);
        QWidget* control = встать(key);
        ASSERT_NE(control, nullptr);
        QWidget* typed = control;
        if (auto* line = qobject_cast<QLineEdit*>(control))
            line->selectAll();
        else if (auto* box = qobject_cast<QPlainTextEdit*>(control))
            box->selectAll();
        else if (auto* list = qobject_cast<QComboBox*>(control); list && list->lineEdit())
            list->lineEdit()->selectAll(), typed = list->lineEdit();
        else if (auto* date = qobject_cast<QDateEdit*>(control))
            date->setFocus(), date->selectAll();
        else
            FAIL() << "not a text box: " << control->metaObject()->className();
        // An empty text: the selection deleted.
        if (text.isEmpty())
            QTest::keyClick(typed, Qt::Key_Delete);
        Напечатать(typed, text);
        QTest::keyClick(typed, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(значение(key), text);
    }

    // The fields typed one after another, by key.
    void вписатьВсе(std::initializer_list<std::pair<const char*, const char*>> fields) {
        for (const auto& [key, text] : fields)
            вписать(key, QString::fromUtf8(text));
    }

    // Types the text into a cell of a table (grid row and column, the caption row 0): the cell
    // chosen, its editor opened, the text typed and Enter pressed.
    void вписатьВЯчейку(const char* key, int row, int col, const QString& text) {
        SCOPED_TRACE(key);
        auto* view = qobject_cast<GridView*>(встать(key));
        ASSERT_NE(view, nullptr);
        view->setCurrentIndex(view->model()->index(row - 1, col - 1));
        view->edit(view->currentIndex());
        QApplication::processEvents();
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, nullptr);
        // What the cell holds is typed over (Ctrl+A in an editor of another kind).
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->selectAll();
        else
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        Напечатать(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        const TextGrid* grid = currentPlan().grid(поле(key));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->text(row, col), text);
    }

    // Delete pressed where the focus is (a grid, or the editor laid over its cell); the texts of
    // the boxes it brought, each answered by its first button («Да», «OK»).
    QStringList нажатьDelete(const QString& shot = {}) {
        QStringList texts;
        modal::Driver watch([&](QWidget* up) {
            if (auto* box = qobject_cast<QMessageBox*>(up)) {
                texts << box->text();
                if (!shot.isEmpty())
                    Снимок(box, shot);
                modal::click(box->buttons().first());
            }
            return false;
        });
        QWidget* focus = QApplication::focusWidget();
        EXPECT_NE(focus, nullptr);
        if (focus)
            QTest::keyClick(focus, Qt::Key_Delete);
        modal::waitFor([] { return !QApplication::activeModalWidget(); });
        QApplication::processEvents();
        return texts;
    }
    // A row of a table selected with the mouse, a click on its first cell and Shift and a click
    // on its last, then Delete: the texts of the boxes it brought.
    QStringList удалитьСтроку(const char* key, int row, const QString& shot) {
        auto* view = qobject_cast<GridView*>(встать(key));
        EXPECT_NE(view, nullptr) << key;
        if (!view)
            return {"no grid"};
        const int last = view->grid()->cols() - 1;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onscreen::centreOf(view, row, 1));
        QApplication::processEvents();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier, onscreen::centreOf(view, row, last));
        QApplication::processEvents();
        EXPECT_EQ(view->grid()->row, row);
        EXPECT_EQ(view->grid()->rowSel, row);
        EXPECT_EQ(std::min(view->grid()->col, view->grid()->colSel), 1);
        EXPECT_EQ(std::max(view->grid()->col, view->grid()->colSel), last);
        return нажатьDelete(shot);
    }

    // F9 in a field or table, as the key "Рассчитать / заполнить"; every message box answered
    // by its first button.
    QStringList рассчитать(const char* key) {
        QWidget* control = встать(key);
        EXPECT_NE(control, nullptr) << key;
        QStringList texts;
        if (!control)
            return texts;
        modal::Driver watch([&texts](QWidget* up) {
            if (auto* box = qobject_cast<QMessageBox*>(up)) {
                texts << box->text();
                modal::click(box->buttons().first());
            }
            return false;
        });
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && (focus == control || control->isAncestorOf(focus)) ? focus : control, Qt::Key_F9);
        QApplication::processEvents();
        return texts;
    }

    // A toolbar or menu command; every message box read, shown in a picture and answered by its
    // button `answer` (the first when none is named; several named with "|" between them).
    QStringList команда(const char* key, const QString& shot, const QString& answer = {}) {
        QStringList texts;
        modal::Driver watch([&](QWidget* up) {
            if (auto* box = qobject_cast<QMessageBox*>(up)) {
                texts << box->text();
                Снимок(box, shot + QString::number(texts.size()));
                // `answer` may name several buttons, "|" between them: the first the box has.
                bool clicked = false;
                for (const QString& one : answer.split(u'|', Qt::SkipEmptyParts))
                    clicked = clicked || modal::click(box, one);
                if (!clicked)
                    modal::click(box->buttons().first());
            } else if (auto* problems = qobject_cast<ProblemListDialog*>(up)) {
                for (int i = 0; i < problems->list()->count(); ++i)
                    texts << problems->list()->item(i)->text();
                Снимок(problems, shot + QStringLiteral("problems"));
                QTest::mouseClick(problems->noButton(), Qt::LeftButton);
            }
            return false;
        });
        // The toolbar's button (a button with a menu runs its first command), else a menu item.
        QAction* item = window->commandTable().button(QString::fromLatin1(key));
        if (!item)
            item = window->commandTable().item(QString::fromLatin1(key));
        EXPECT_NE(item, nullptr) << key;
        if (item)
            item->trigger();
        modal::waitFor([&] { return !QApplication::activeModalWidget(); });
        QApplication::processEvents();
        return texts;
    }

    // The chapter «Первый межевой план» holds the text as the screen shows it (line breaks and
    // runs of blanks read as one blank).
    static void вГлаве(const QString& text) {
        static const QString глава = [] {
            QFile file(QStringLiteral(":/manual/FirstPlan.md"));
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).simplified() : QString();
        }();
        EXPECT_TRUE(глава.contains(text.simplified())) << "the chapter does not say: " << text.toStdString();
    }

    // The texts of a window's visible captions, check boxes and list items that show a technical
    // name (a dictionary's "(dUtilizations)", a schema's "StatementGKN") in place of words.
    static QStringList техническиеИмена(QWidget* window) {
        static const QRegularExpression technical(QStringLiteral("\\(d[A-Z]\\w*\\)|\\b[A-Za-z]*[a-z][A-Z][A-Za-z]*\\b"));
        static const QStringList words{QStringLiteral("LibreOffice"), QStringLiteral("OpenSSL")};
        QStringList texts;
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (!child->isVisibleTo(window))
                continue;
            QStringList shown;
            if (auto* label = qobject_cast<QLabel*>(child))
                shown << label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(child))
                shown << button->text();
            else if (auto* list = qobject_cast<QComboBox*>(child))
                for (int i = 0; i < list->count(); ++i)
                    shown << list->itemText(i);
            for (const QString& text : shown) {
                QString rest = text;
                for (const QString& word : words)
                    rest.remove(word);
                if (technical.match(rest).hasMatch())
                    texts << text;
            }
        }
        return texts;
    }

    // The key and the certificate chosen as the chapter says: «Настройки», the tab «Отправка»,
    // «Выбрать...» of «! Сертификат отправителя», the files typed into the chooser, «OK» twice.
    void выбратьКлюч() {
        bool settingsSeen = false, chooserSeen = false;
        QString owner;
        QStringList boxes;
        modal::Driver watch([&](QWidget* up) {
            if (auto* box = qobject_cast<QMessageBox*>(up)) {
                boxes << box->text();
                modal::click(box->buttons().first());
                return false;
            }
            if (auto* chooser = qobject_cast<CertificateChooserDialog*>(up)) {
                chooserSeen = true;
                EXPECT_EQ(chooser->windowTitle(), "Сертификат отправителя");
                for (const auto& [name, path] : {std::pair{"certificateFile", signing.пара.сертификат},
                                                 std::pair{"keyFile", signing.пара.ключ}}) {
                    auto* edit = chooser->findChild<QLineEdit*>(QString::fromLatin1(name));
                    EXPECT_NE(edit, nullptr) << name;
                    if (!edit)
                        continue;
                    edit->setFocus();
                    edit->clear();
                    QTest::keyClicks(edit, path);
                    QTest::keyClick(edit, Qt::Key_Tab);
                }
                if (auto* label = chooser->findChild<QLabel*>(QStringLiteral("owner")))
                    owner = label->text();
                Снимок(chooser, "road-certificate");
                modal::click(chooser->okButton());
                return true;
            }
            auto* settingsWindow = qobject_cast<SubdocEditorWindow*>(up);
            if (!settingsWindow || settingsSeen)
                return settingsWindow != nullptr;
            settingsSeen = true;
            EXPECT_EQ(settingsWindow->windowTitle(), "Настройки");
            EXPECT_EQ(техническиеИмена(settingsWindow), QStringList());
            QTabBar* tabs = settingsWindow->editor()->tabBar();
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->tabText(i) == u"Отправка")
                    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
            QApplication::processEvents();
            EXPECT_EQ(техническиеИмена(settingsWindow), QStringList());
            const int n = settingsWindow->описание()->НомерЗакладки("МПСертификат");
            auto* choose = n >= 0 ? qobject_cast<QPushButton*>(settingsWindow->Элемент(n, 3)) : nullptr;
            EXPECT_NE(choose, nullptr);
            if (choose) {
                EXPECT_EQ(choose->text(), "Выбрать...");
                EXPECT_TRUE(choose->isVisible());
                QTest::mouseClick(choose, Qt::LeftButton);
            }
            Снимок(settingsWindow, "road-settings");
            modal::click(settingsWindow->okButton());
            return true;
        });
        window->commandTable().button("keyParameters")->trigger();
        EXPECT_TRUE(modal::waitFor([&] { return settingsSeen && !QApplication::activeModalWidget(); }));
        EXPECT_TRUE(chooserSeen);
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        EXPECT_EQ(owner, "Петров Петр");
        EXPECT_EQ(НастройкиКлюча::прочитать().ключ, signing.пара.ключ);
        for (const char* words : {"«Настройки»", "закладку «Отправка»", "«Выбрать...» у поля «! Сертификат отправителя»",
                                  "В окне «Сертификат отправителя»", "«Файл сертификата:»",
                                  "«Закрытый ключ (файл или токен):»", "«OK»"})
            вГлаве(QString::fromUtf8(words));
    }

    // The archive read back: its document (the one XML at its root) names every attached file
    // the archive holds, at the path it holds it, and the archive holds every path the document
    // names; every file has its signature beside it, and each verifies. The document's entry and
    // the paths it names.
    QStringList архивСовпадаетСДокументом(const QString& archive) {
        const auto zip = ZipArchive::open(archive);
        if (!zip) {
            ADD_FAILURE() << archive.toStdString();
            return {};
        }
        const QStringList entries = zip->entries();
        const QString out = signing.keys.путь(QStringLiteral("unpacked-%1").arg(++m_unpacked));
        QString document;
        for (const QString& entry : entries) {
            QDir().mkpath(QFileInfo(out + u'/' + entry).path());
            ГОСТКлючиТеста::write(out + u'/' + entry, zip->read(entry, 1 << 24).value_or(QByteArray()));
            if (!entry.contains(u'/') && entry.endsWith(QStringLiteral(".xml")))
                document = entry;
        }
        EXPECT_FALSE(document.isEmpty()) << entries.join(' ').toStdString();
        const QStringList named = ПутиВложенийДокумента(out + u'/' + document).value_or(QStringList());
        for (const QString& path : named)
            EXPECT_TRUE(entries.contains(path)) << path.toStdString() << " is not in " << entries.join(' ').toStdString();
        for (const QString& entry : entries) {
            if (entry.endsWith(QStringLiteral(".sig")))
                continue;
            if (entry != document) {
                EXPECT_TRUE(named.contains(entry)) << entry.toStdString() << " is not named: " << named.join(' ').toStdString();
            }
            EXPECT_TRUE(entries.contains(entry + ".sig")) << entry.toStdString();
            EXPECT_TRUE(signing.подписьВерна(out + u'/' + entry, out + u'/' + entry + ".sig")) << entry.toStdString();
        }
        return QStringList{document} + named;
    }

    TemporarySettings settings;
    ПодписьИнженераТеста signing{QStringLiteral("Петров Петр")};
    RealDialogs dialogs;
    MemoryClipboard clip;
    HeldService<Service<Clipboard>> clipInstalled;
    std::unique_ptr<MainWindow> window;
    int m_unpacked = 0;
};

TEST_F(FirstPlanRoad, FromAnEmptyPlanToTheSignedPackageInTheExchangeWindow) {
    // A new user has no signing key chosen yet (step 5.2 chooses it).
    НастройкиКлюча::записать(ИсточникКлюча{});
    window = std::make_unique<MainWindow>();
    ASSERT_TRUE(показатьАктивным(*window));
    // The clipboard the engineer copies the points into.
    clipInstalled.install(clip);
    РедакторПоддокументовПлана subdocuments(window.get());
    window->editCommand().setSubDocumentEditor(&subdocuments);

    // 1. The title page.
    вписатьВсе({
        {"КРНаименование", "Образование земельного участка из земель, находящихся в государственной собственности"},
        {"ОУСпособТ", "Образование из земель"},
        {"КРЦель", "Подготовка документов для постановки на учет"}});
    // The customer: «Заполнить» opens the document window; the person entered there, then
    // «Сохранить и закрыть».
    {
        HeldService<SubdocEditorOpener::ShowHookService> showHook;
        showHook.hold([&](SubdocEditorWindow& w) {
            // The text for the printed plan typed into its box.
            auto* print = qobject_cast<QPlainTextEdit*>(w.Элемент(1, 0));
            ASSERT_NE(print, nullptr);
            print->setFocus();
            Напечатать(print, "Иванов Иван Иванович");
            QTest::keyClick(print, Qt::Key_Tab);
            EXPECT_EQ(w.документ().value(1), "Иванов Иван Иванович");
            // The person: the names typed into the cells of the table; the identifying text and
            // its value as the window of that cell leaves them.
            const int table = w.описание()->НомерЗакладки("Clients/Person");
            auto* grid = qobject_cast<GridView*>(w.Элемент(table, 0));
            ASSERT_NE(grid, nullptr);
            const QStringList names{"Иванов", "Иван", "Иванович"};
            for (int c = 0; c < names.size(); ++c) {
                grid->setFocus();
                grid->setCurrentIndex(grid->model()->index(0, c));
                grid->edit(grid->currentIndex());
                QApplication::processEvents();
                QWidget* editor = QApplication::focusWidget();
                ASSERT_NE(editor, nullptr);
                Напечатать(editor, names[c]);
                QTest::keyClick(editor, Qt::Key_Return);
            }
            TextGrid* persons = w.Cells(table);
            ASSERT_NE(persons, nullptr);
            for (int c = 0; c < names.size(); ++c)
                EXPECT_EQ(persons->text(1, c + 1), names[c]);
            persons->setText(1, 4, "СНИЛС 112-233-445 95");
            persons->setText(1, 5, "<GroupSnils><SNILS>11223344595</SNILS></GroupSnils>");
            Снимок(&w, "road-customer");
            EXPECT_TRUE(w.Toolbar1_ButtonClick(QStringLiteral("SaveClose")));
        });
        QAbstractButton* fill = кнопка("КРЗаказчикXML");
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->text(), "Заполнить");
        QTest::mouseClick(fill, Qt::LeftButton);
    }
    EXPECT_TRUE(значение("КРЗаказчикXML").startsWith("<Clients>")) << значение("КРЗаказчикXML").toStdString();
    // The contract and the engineer, on the title page.
    вписатьВсе({
        {"ТитулДопИнформация", "15/2024"},
        {"ТитулДатаДоговора", "01.02.2024"},
        {"КИФИО", "Петров Петр Петрович"},
        {"КИАттестат", "12345"},
        {"КИФСНИЛС", "12345678901"},
        {"КИТелефон", "+7 900 000-00-00"},
        {"КИАдрес", "г. Москва, ул. Ленина, д. 1"},
        {"КИЭлАдрес", "petrov@mail.ru"},
        {"КИСРО", "Ассоциация кадастровых инженеров"}});
    Снимок(window.get(), "road-title");
    // The toolbar at twice its size, for the manual's table of its pictures.
    if (const QString folder = qEnvironmentVariable("TESSERA_SCREENSHOTS"); !folder.isEmpty()) {
        const QPixmap bar = window->commandBar()->grab();
        bar.scaled(bar.size() * 2).save(folder + "/road-toolbar.png");
    }

    // 2. The source documents: a key in a cell of the list opens the document window; its fields
    // filled, «Сохранить и закрыть».
    {
        bool shown = false;
        HeldService<SubdocEditorOpener::ShowHookService> showHook;
        showHook.hold([&](SubdocEditorWindow& w) {
            shown = true;
            // Each field typed into its box, then left by Tab.
            for (const auto& [key, text] : std::initializer_list<std::pair<const char*, const char*>>{
                     {"NotXML_ИДДНаимДокумента", "Выписка из ЕГРН"},
                     {"NotXML_ИДДРеквДокумента", "№ 50-01/2024 от 10.01.2024"},
                     {"InputData/Documents/Document/CodeDocument", "558101010000"},
                     {"InputData/Documents/Document/Name", "Выписка из ЕГРН"},
                     {"InputData/Documents/Document/Number", "50-01/2024"},
                     {"InputData/Documents/Document/Date", "10.01.2024"}}) {
                const int d = w.описание()->НомерЗакладки(QString::fromUtf8(key));
                ASSERT_GE(d, 0) << key;
                QWidget* control = w.Элемент(d, 0);
                ASSERT_NE(control, nullptr) << key;
                QWidget* typed = control;
                if (auto* list = qobject_cast<QComboBox*>(control); list && list->lineEdit())
                    typed = list->lineEdit();
                if (auto* line = qobject_cast<QLineEdit*>(typed))
                    line->selectAll();
                typed->setFocus();
                Напечатать(typed, QString::fromUtf8(text));
                QTest::keyClick(typed, Qt::Key_Tab);
                EXPECT_EQ(w.документ().value(d), QString::fromUtf8(text)) << key;
            }
            Снимок(&w, "road-document");
            EXPECT_TRUE(w.Toolbar1_ButtonClick(QStringLiteral("SaveClose")));
        });
        auto* view = qobject_cast<GridView*>(встать("ИДДокументы"));
        ASSERT_NE(view, nullptr);
        view->setCurrentIndex(view->model()->index(0, 0));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A);
        ASSERT_TRUE(modal::waitFor([&] { return shown && !QApplication::activeModalWidget(); }));
    }
    EXPECT_EQ(currentPlan().grid(поле("ИДДокументы"))->text(1, 1), "Выписка из ЕГРН");
    // The address classifier chosen in «Содержание».
    const QString classifier = signing.keys.путь("kladr.sqlite");
    ASSERT_EQ(KladrFixture::write(classifier), "");
    выбратьФайл("ПутьККладр", classifier, classifier);

    // The coordinate system: its name and code in the table of the source data, then chosen
    // in the plot.
    вписатьВЯчейку("ИДСистемыКоординат", 1, 1, "МСК-50, зона 1");
    вписатьВЯчейку("ИДСистемыКоординат", 1, 2, "50.1");

    // 3. The formed plot: its section added, the coordinate system, the points pasted, F9.
    вписатьВсе({
        {"ОУНомКадКвар", "50:20:0010101"},
        {"ОУНомерЗемУч", ":ЗУ1"},
        {"ОУСистемаКоординат", "МСК-50, зона 1"},
        {"ОУКатегорияЗемель", "Земли населенных пунктов"},
        // How the permitted use is given opens the classifier's field.
        {"ОУВидИспользованияНовыйДАПр",
         "в соответствии с классификатором, утвержденным приказом Минэкономразвития России от 01.09.2014 № 540"},
        {"ОУВидИспользованияВидНовый", "Для индивидуального жилищного строительства"},
        {"ОУАдресТип", "Присвоенный в установленном порядке адрес объекта недвижимости"}});
    // The lists of the formed plot offer words, never a dictionary's technical name.
    встать("ОУВидИспользованияНовыйДАПр");
    EXPECT_EQ(техническиеИмена(window->sectionEditor()), QStringList());
    {
        // «Заполнить»: the address chosen level by level in the address window, «OK».
        QAbstractButton* fix = кнопка("ОУАдрес");
        ASSERT_NE(fix, nullptr);
        EXPECT_EQ(fix->text(), "Заполнить");
        bool shown = false;
        QStringList asked;
        modal::Driver watch([&](QWidget* up) {
            // The type typed before the name: the question, answered «Нет» as the chapter says.
            if (auto* box = qobject_cast<QMessageBox*>(up)) {
                asked << box->text();
                Снимок(box, "road-address-type");
                if (!modal::click(box, "Нет"))
                    modal::click(box->buttons().first());
                return false;
            }
            auto* dialog = qobject_cast<AddressDialog*>(up);
            if (!dialog)
                return false;
            shown = true;
            dialog->levelBox(0)->setFocus();
            Напечатать(dialog->levelBox(0)->lineEdit(), "Москва");
            dialog->levelBox(6)->setFocus();
            Напечатать(dialog->levelBox(6)->lineEdit(), "Тв");
            dialog->levelBox(7)->setFocus();
            Напечатать(dialog->levelBox(7)->lineEdit(), "8 д");
            dialog->levelBox(8)->setFocus();
            Снимок(dialog, "road-address");
            // A settlement with its type before the name: «OK» asks, «Нет» keeps the window open,
            // and the box is emptied again (Moscow has none).
            const QString typed = dialog->levelBox(5)->currentText();
            dialog->levelBox(5)->lineEdit()->setText("г Кострома");
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
            EXPECT_TRUE(dialog->isVisible()) << "«Нет» keeps the address window open";
            dialog->levelBox(5)->lineEdit()->setText(typed);
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
            return true;
        });
        QTest::mouseClick(fix, Qt::LeftButton);
        ASSERT_TRUE(modal::waitFor([&] { return shown && !QApplication::activeModalWidget(); }));
        ASSERT_EQ(asked.size(), 1) << asked.join('|').toStdString();
        EXPECT_EQ(asked.first(), "Не заполнен или некорректно заполнен тип адресного элемента \"Населенный пункт\". "
                                 "\"Да\" - сохранить значение по умолчанию \"нп\", \"Нет\" - отменить сохранение.");
        вГлаве(asked.value(0));
    }
    EXPECT_TRUE(значение("ОУАдрес").contains("<Region>77</Region>")) << значение("ОУАдрес").toStdString();
    EXPECT_FALSE(значение("ОУАдрес").contains("Кострома")) << значение("ОУАдрес").toStdString();
    {
        // The points copied from a text file, pasted into the first cell of the table.
        auto* points = qobject_cast<GridView*>(встать("ОУТочкиЗемУч"));
        ASSERT_NE(points, nullptr);
        points->setCurrentIndex(points->model()->index(0, 0));
        points->grid()->row = points->grid()->rowSel = 1;
        points->grid()->col = points->grid()->colSel = 1;
        clip.setText("н1\t1000.00\t2000.00\t0.10\tЗакрепление отсутствует\r\n"
                     "н2\t1030.00\t2000.00\t0.10\tЗакрепление отсутствует\r\n"
                     "н3\t1030.00\t2030.00\t0.10\tЗакрепление отсутствует\r\n"
                     "н4\t1000.00\t2030.00\t0.10\tЗакрепление отсутствует\r\n"
                     "н1\t1000.00\t2000.00\t0.10\tЗакрепление отсутствует\r\n");
        ASSERT_EQ(clipboard().text().value_or(QString()), clip.text().value_or(QString()));
        const QStringList texts = команда("Paste", "road-paste", "Да");
        const TextGrid* grid = currentPlan().grid(поле("ОУТочкиЗемУч"));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->text(5, 1), "н1") << texts.join('\n').toStdString() << " | "
                                          << window->statusPanel().currentStatus().toStdString();
    }
    рассчитать("ОУГраницыЗемУч");
    // The four sides of the square, each 30 m.
    const TextGrid* sides = currentPlan().grid(поле("ОУГраницыЗемУч"));
    ASSERT_NE(sides, nullptr);
    ASSERT_GE(sides->rows(), 5);
    EXPECT_EQ(sides->text(1, 1), "н1");
    EXPECT_EQ(sides->text(1, 2), "н2");
    EXPECT_TRUE(sides->text(1, 3).startsWith("30")) << sides->text(1, 3).toStdString();
    const QStringList areaTexts = рассчитать("ОУПлощадьЗемУч");
    EXPECT_TRUE(значение("ОУПлощадьЗемУч").startsWith("900")) << значение("ОУПлощадьЗемУч").toStdString() << " | "
        << areaTexts.join('|').toStdString() << " | " << window->statusPanel().currentStatus().toStdString();
    Снимок(window.get(), "road-plot");
    // The measurements: F9 in the tables of methods and of the points' accuracy.
    for (const char* key : {"ИРМетод", "ИРТочностьТочек"})
        рассчитать(key);
    {
        // The table of the areas' accuracy stands at the foot of the page under its caption. The
        // page shows whole rows only: where the table does not fit under the caption it is shown
        // by the arrow of the page's scroll bar, clicked as the user clicks it; a click in its
        // cell and F9 then fill it, and its cells show the figures at once.
        SectionEditor* editor = window->sectionEditor();
        QScrollBar* page = editor->pageScrollBar();
        page->setValue(0);
        QApplication::processEvents();
        const int n = поле("ИРТочностьПлощади");
        const int caption = поле("ИРТочностьПлощадиР");
        auto* label = qobject_cast<QLabel*>(editor->Элемент(caption, 1));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), "Точность определения площади");
        вГлаве(QStringLiteral("под надписью «%1»").arg(label->text()));
        вГлаве(QStringLiteral("стрелка вниз сдвигает страницу на одно поле"));
        QStyleOptionSlider bar;
        bar.initFrom(page);
        bar.orientation = page->orientation();
        bar.minimum = page->minimum();
        bar.maximum = page->maximum();
        bar.sliderPosition = bar.sliderValue = page->value();
        bar.pageStep = page->pageStep();
        bar.singleStep = page->singleStep();
        const QPoint arrow =
            page->style()->subControlRect(QStyle::CC_ScrollBar, &bar, QStyle::SC_ScrollBarAddLine, page).center();
        int clicks = 0;
        for (; clicks < 20 && !(editor->gridOf(n) && editor->gridOf(n)->isVisible()); ++clicks) {
            QTest::mouseClick(page, Qt::LeftButton, {}, arrow);
            QApplication::processEvents();
        }
        GridView* area = editor->gridOf(n);
        ASSERT_TRUE(area && area->isVisible()) << "after " << clicks << " clicks on the page's arrow";
        EXPECT_GT(page->value(), 0) << "the arrow scrolled the page";
        EXPECT_TRUE(label->isVisible()) << "the caption stays above its table";
        Снимок(window.get(), "road-area-accuracy-shown");
        QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, onscreen::centreOf(area, 1, 1));
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), area);
        QStringList boxes;
        {
            modal::Driver watch([&boxes](QWidget* up) {
                if (auto* box = qobject_cast<QMessageBox*>(up)) {
                    boxes << box->text();
                    modal::click(box->buttons().first());
                }
                return false;
            });
            QTest::keyClick(area, Qt::Key_F9);
            QApplication::processEvents();
        }
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join('|').toStdString();
        const TextGrid* table = currentPlan().grid(n);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->text(1, 1), ":ЗУ1");
        EXPECT_EQ(table->text(1, 2), "900");
        // The cell of the area as the window shows it: its figures drawn in the text colour.
        area = editor->gridOf(n);
        ASSERT_TRUE(area && area->isVisible());
        const QRect cell = area->visualRect(area->model()->index(0, 1));
        const QImage shown = area->viewport()->grab(cell).toImage();
        int ink = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                ink += qGray(shown.pixel(x, y)) < 128;
        EXPECT_GT(ink, 10) << "the cell «900» shows no figures";
        Снимок(window.get(), "road-area-accuracy");
    }
    // 4. The drawing: F9 in its table of points opens «Копирование координат»; the styles of the
    // new points and lines chosen (each list one step down from «нет»), «OK».
    {
        bool shown = false;
        QStringList chosen;
        modal::Driver watch([&](QWidget* up) {
            auto* dialog = qobject_cast<CoordinateCopyDialog*>(up);
            if (!dialog)
                return false;
            shown = true;
            for (int k = 4; k < 8; ++k) {
                QComboBox* style = dialog->styleBox(k);
                if (!style || !style->isVisible())
                    continue;
                style->setFocus();
                QTest::keyClick(style, Qt::Key_Down);
                chosen << style->currentText();
            }
            Снимок(dialog, "road-copy");
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
            return true;
        });
        рассчитать("ЧУТочки");
        EXPECT_TRUE(shown);
        const TextGrid* points = currentPlan().grid(поле("ЧУТочки"));
        ASSERT_NE(points, nullptr);
        EXPECT_GE(points->rows(), 5) << chosen.join('|').toStdString();
        // The new points get the styles chosen, so that the drawing shows them.
        EXPECT_FALSE(points->text(1, 5).isEmpty()) << chosen.join('|').toStdString();
        Снимок(window.get(), "road-drawing");
    }
    // The drawing's picture: the print of the tab in Writer asks first (the print itself is the
    // chapter «Печать межевого плана»'s), then its PDF file chosen with «Обзор...».
    встать("ЧУТочки");
    QStringList texts = команда("PrintOneOO", "road-print", "Нет");
    EXPECT_EQ(texts, QStringList{"Печатать текущий раздел в Writer (LibreOffice)?"});
    вГлаве(texts.value(0));
    const QString drawing = ПапкаПрограммы() + "/Растры/Чертеж.pdf";
    QDir().mkpath(QFileInfo(drawing).path());
    ГОСТКлючиТеста::write(drawing, "%PDF-1.4\n");
    выбратьФайл("ЧУПриложФайлыНев", drawing, "Чертеж.pdf");

    // 5.1. «Подписать все» before the export: the message says how to form the document.
    texts = команда("keyEDS1", "road-sign-early");
    EXPECT_EQ(texts, QStringList{ДокументНеСформирован(1)});
    // The export: no problem, the file written, the status bar names it.
    texts = команда("keyVVMR", "road-export");
    EXPECT_TRUE(texts.isEmpty()) << texts.join('\n').toStdString();
    const QString written = QStringLiteral("Электронный документ межевого плана записан: ");
    ASSERT_TRUE(window->statusPanel().currentStatus().startsWith(written))
        << window->statusPanel().currentStatus().toStdString();
    вГлаве(written.trimmed());
    const QString document = window->statusPanel().currentStatus().mid(written.size());
    EXPECT_TRUE(QFileInfo(document).isFile());
    // The document names the drawing where the archive will hold it: the folder field is empty.
    EXPECT_EQ(ПутиВложенийДокумента(document).value_or(QStringList()), QStringList{"Images/Чертеж.pdf"});
    вГлаве("«Images/Чертеж.pdf»");

    // The export listed the drawing the document names in «Файлы, прилагаемые к электронному
    // документу»: no F9 in that table is needed.
    const TextGrid* attached = currentPlan().grid(поле("XMLДопФайлы"));
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->text(1, 1), drawing);
    EXPECT_EQ(attached->text(1, 2), "межевому плану");

    // 5.2. No key chosen yet: «Подписать все» says where to choose it; then the key and the
    // certificate chosen in the settings, as the chapter walks it.
    texts = команда("keyEDS1", "road-sign-no-key");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("Ни один файл не подписан:\r\nНе указан ключ подписи")) << texts[0].toStdString();
    вГлаве(texts[0].section("\r\n", 0, 1));
    выбратьКлюч();

    // 5.3. «Подписать все» with the engineer's key finds the document without a path typed, and
    // signs the drawing with it.
    texts = команда("keyEDS1", "road-sign");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("Подписано файлов: 2. Подпись каждого сохранена рядом с ним в файле \".sig\":"))
        << texts[0].toStdString();
    вГлаве(texts[0].section("\r\n", 0, 0));
    EXPECT_TRUE(texts[0].contains(document)) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(drawing)) << texts[0].toStdString();
    EXPECT_TRUE(signing.подписьВерна(document, document + ".sig"));
    EXPECT_TRUE(signing.подписьВерна(drawing, drawing + ".sig"));
    // The document stands in the section «XML», which the export added to the plan.
    EXPECT_EQ(значение("XMLПутьКФайлу"), document);
    EXPECT_EQ(значение("XMLФ"), QFileInfo(document).fileName());
    EXPECT_TRUE(currentPlan().ЭкземплярыРазделов(НомерРаздела("XML"), 1));

    // 5.4, 5.5. «Создать ZIP-архив» with the signatures: the archive holds the document and the
    // drawing at the path the document names, each signature verifying.
    QWidget* include = встать("XMLПодписьВключать");
    ASSERT_NE(qobject_cast<QCheckBox*>(include), nullptr);
    Щелкнуть(qobject_cast<QCheckBox*>(include));
    ASSERT_EQ(значение("XMLПодписьВключать"), "1");
    texts = команда("keyZipVMR", "road-zip");
    const QString archive = значение("XMLПутьКФайлуZIP");
    ASSERT_FALSE(archive.isEmpty()) << texts.join('\n').toStdString();
    EXPECT_EQ(texts, QStringList{"ZIP-архив сформирован: \"" + archive + "\"."});
    вГлаве("ZIP-архив сформирован: \"");
    Снимок(window.get(), "road-xml");
    EXPECT_EQ(архивСовпадаетСДокументом(archive), (QStringList{QFileInfo(document).fileName(), "Images/Чертеж.pdf"}));

    // 5.6. The drawing printed again under another name after the export: «Создать ZIP-архив» says
    // the plan changed since its document was written; «Выгрузить в XML заново» writes it again,
    // naming the new drawing, takes the old one out of the table, signs and packs: one answer.
    const QString reprinted = ПапкаПрограммы() + "/Растры/Чертеж 2.pdf";
    ГОСТКлючиТеста::write(reprinted, "%PDF-1.4\n2\n");
    выбратьФайл("ЧУПриложФайлыНев", reprinted, "Чертеж 2.pdf");
    texts = команда("keyZipVMR", "road-zip-changed", "Выгрузить в XML заново|Да");
    ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.first().startsWith("Электронный документ \"" + document + "\" не совпадает с межевым планом: "))
        << texts.first().toStdString();
    вГлаве("не совпадает с межевым планом");
    вГлаве("Выгрузить в XML заново");
    const QString again = значение("XMLПутьКФайлу");
    EXPECT_NE(again, document);
    const QString archiveAgain = значение("XMLПутьКФайлуZIP");
    EXPECT_EQ(texts.last(), "ZIP-архив сформирован: \"" + archiveAgain + "\".");
    EXPECT_NE(archiveAgain, archive);
    EXPECT_TRUE(signing.подписьВерна(again, again + ".sig"));
    EXPECT_TRUE(signing.подписьВерна(reprinted, reprinted + ".sig"));
    EXPECT_EQ(attached->text(1, 1), reprinted);
    EXPECT_EQ(attached->rows(), 2);
    EXPECT_EQ(архивСовпадаетСДокументом(archiveAgain),
              (QStringList{QFileInfo(again).fileName(), "Images/Чертеж 2.pdf"}));

    // The folder of the attachments: a single point, then a folder of its own. The document
    // written with the former folder is superseded: the question comes, and one answer writes,
    // signs and packs it; the archive holds every file where the document names it.
    for (const auto& [folder, entry] : {std::pair{".", "Чертеж 2.pdf"}, std::pair{"Сканы", "Сканы/Чертеж 2.pdf"}}) {
        SCOPED_TRACE(folder);
        вписать("XMLВложПапка", QString::fromUtf8(folder));
        const QString before = значение("XMLПутьКФайлу");
        texts = команда("keyZipVMR", QStringLiteral("road-zip-folder"), "Выгрузить в XML заново|Да");
        ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
        EXPECT_TRUE(texts.first().contains("не совпадает с межевым планом")) << texts.first().toStdString();
        // The question's example names the folder field among the causes, as the chapter quotes it.
        const QString example = "прежнее значение поля «Имя вложенной папки в ZIP-архиве»";
        EXPECT_TRUE(texts.first().contains(example)) << texts.first().toStdString();
        вГлаве(example);
        const QString packed = значение("XMLПутьКФайлуZIP");
        EXPECT_EQ(texts.last(), "ZIP-архив сформирован: \"" + packed + "\".");
        EXPECT_NE(значение("XMLПутьКФайлу"), before);
        EXPECT_EQ(архивСовпадаетСДокументом(packed),
                  (QStringList{QFileInfo(значение("XMLПутьКФайлу")).fileName(), QString::fromUtf8(entry)}));
    }
    вписать("XMLВложПапка", "");
    команда("keyZipVMR", QStringLiteral("road-zip-back"), "Выгрузить в XML заново|Да");
    const QString archiveLast = значение("XMLПутьКФайлуZIP");
    EXPECT_EQ(архивСовпадаетСДокументом(archiveLast),
              (QStringList{QFileInfo(значение("XMLПутьКФайлу")).fileName(), "Images/Чертеж 2.pdf"}));

    // A file of the table that the document does not name (typed into it by hand) stops the
    // archive, named; so the chapter says. The table keeps what the user typed.
    const QString extra = ПапкаПрограммы() + "/Растры/Лишний.pdf";
    ГОСТКлючиТеста::write(extra, "%PDF-1.4\n3\n");
    // The file typed over the drawing's row: the drawing the document names comes back into the
    // package by itself, the file typed in is the one the document does not name.
    вписатьВЯчейку("XMLДопФайлы", 1, 1, extra);
    texts = команда("keyEDS1", "road-sign-extra");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("Подписано файлов: 3.")) << texts[0].toStdString();
    texts = команда("keyZipVMR", "road-zip-extra", "Да");
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.last().contains("Файл \"" + extra + "\" попадает в архив как \"Images/Лишний.pdf\", но электронный "
                                      "документ его не называет"))
        << texts.last().toStdString();
    вГлаве("но электронный документ его не называет");
    EXPECT_EQ(window->statusPanel().currentStatus(), "ZIP-архив не был создан.");
    вГлаве("ZIP-архив не был создан.");
    EXPECT_EQ(значение("XMLПутьКФайлуZIP"), archiveLast);
    EXPECT_EQ(attached->text(1, 1), extra);
    // Its row deleted as the chapter says: selected with the mouse from its first cell to its
    // last, Delete clears it («Очистить выделенные ячейки?» — «Да») and leaves its first cell
    // selected, where Delete does nothing; selected again, Delete asks «Удалить строку…» — «OK».
    {
        const QStringList cleared = удалитьСтроку("XMLДопФайлы", 1, "road-delete-clear");
        EXPECT_EQ(cleared, QStringList{"Очистить выделенные ячейки?"});
        вГлаве("Очистить выделенные ячейки?");
        EXPECT_EQ(attached->text(1, 1), "");
        auto* view = qobject_cast<GridView*>(window->sectionEditor()->gridOf(поле("XMLДопФайлы")));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->grid()->rowSel, view->grid()->row);
        EXPECT_EQ(view->grid()->colSel, view->grid()->col);
        // Delete on that one cell (clicked, as the user comes back to the table) asks nothing.
        const int rows = attached->rows();
        view = qobject_cast<GridView*>(встать("XMLДопФайлы"));
        ASSERT_NE(view, nullptr);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onscreen::centreOf(view, 1, 1));
        QApplication::processEvents();
        EXPECT_EQ(нажатьDelete(), QStringList());
        EXPECT_EQ(attached->rows(), rows);
        const QStringList deleted = удалитьСтроку("XMLДопФайлы", 1, "road-delete-row");
        EXPECT_EQ(deleted, QStringList{"Удалить строку - нажмите \"Ok\", не выполнять удаление - нажмите \"Отмена\"?"});
        вГлаве(deleted.value(0));
        EXPECT_EQ(attached->rows(), std::max(rows - 1, 2));
        // The archive made again: the drawing the document names comes back into it by itself.
        texts = команда("keyZipVMR", "road-zip-after-delete", "Да");
        EXPECT_TRUE(texts.last().startsWith("ZIP-архив сформирован: \"")) << texts.join('\n').toStdString();
    }

    // The exchange window lists the package.
    window->commandTable().button("keyMail")->trigger();
    ExchangeWindow* exchange = ExchangeWindow::loaded();
    ASSERT_NE(exchange, nullptr);
    QApplication::processEvents();
    QStringList listed;
    for (int i = 0; i < exchange->packageTree()->topLevelItemCount(); ++i)
        listed << exchange->packageTree()->topLevelItem(i)->text(0);
    // The plan's package is the archive made last, of the document written again.
    EXPECT_TRUE(listed.contains(QFileInfo(archiveLast).fileName())) << listed.join('|').toStdString();
    Снимок(exchange, "road-exchange");
    exchange->close();
    // The chapter of the manual this road follows, as its window shows it.
    if (!qEnvironmentVariable("TESSERA_SCREENSHOTS").isEmpty())
        if (ManualWindow* manual = ManualWindow::показать(QStringLiteral("FirstPlan"))) {
            manual->resize(900, 900);
            QApplication::processEvents();
            Снимок(manual, "road-manual");
            manual->close();
        }
}

}  // namespace first_plan_road_test
}  // namespace
