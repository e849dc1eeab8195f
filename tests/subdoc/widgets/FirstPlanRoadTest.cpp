#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "support/DialogDriver.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"

#include "editor/widgets/CommandBar.h"
#include "mainwindow/widgets/EditCommand.h"
#include "editor/widgets/GridView.h"
#include "mainwindow/widgets/MainWindow.h"
#include "editor/widgets/SectionEditor.h"
#include "exchange/ExchangeLog.h"
#include "exchange/FileSigning.h"
#include "exchange/widgets/ExchangeWindow.h"
#include "export/widgets/ProblemListDialog.h"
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
// drawing's PDF), the export button, «Подписать все» with the engineer's GOST key, «Создать
// ZIP-архив» (the drawing in it beside the document, with no F9 in the attachments' table) and
// the exchange window listing the package. Every message box is the program's real one, read and
// answered by its button. With TESSERA_SCREENSHOTS set the windows of each step are saved there.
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
        (void)QTest::qWaitForWindowActive(window.get(), 1000);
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
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->selectAll();
        Напечатать(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        const TextGrid* grid = currentPlan().grid(поле(key));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->text(row, col), text);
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

    TemporarySettings settings;
    ПодписьИнженераТеста signing{QStringLiteral("Петров Петр")};
    RealDialogs dialogs;
    MemoryClipboard clip;
    HeldService<Service<Clipboard>> clipInstalled;
    std::unique_ptr<MainWindow> window;
};

TEST_F(FirstPlanRoad, FromAnEmptyPlanToTheSignedPackageInTheExchangeWindow) {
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
    {
        // «Заполнить»: the address chosen level by level in the address window, «OK».
        QAbstractButton* fix = кнопка("ОУАдрес");
        ASSERT_NE(fix, nullptr);
        EXPECT_EQ(fix->text(), "Заполнить");
        bool shown = false;
        modal::Driver watch([&](QWidget* up) {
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
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
            return true;
        });
        QTest::mouseClick(fix, Qt::LeftButton);
        ASSERT_TRUE(modal::waitFor([&] { return shown && !QApplication::activeModalWidget(); }));
    }
    EXPECT_TRUE(значение("ОУАдрес").contains("<Region>77</Region>")) << значение("ОУАдрес").toStdString();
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
    // The measurements: F9 in the tables of methods and accuracy.
    for (const char* key : {"ИРМетод", "ИРТочностьТочек", "ИРТочностьПлощади"})
        рассчитать(key);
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
    // The drawing's picture: its PDF file chosen with «Обзор...».
    const QString drawing = ПапкаПрограммы() + "/Растры/Чертеж.pdf";
    QDir().mkpath(QFileInfo(drawing).path());
    ГОСТКлючиТеста::write(drawing, "%PDF-1.4\n");
    выбратьФайл("ЧУПриложФайлыНев", drawing, "Чертеж.pdf");

    // 5. «Подписать все» before the export: the message says how to form the document.
    QStringList texts = команда("keyEDS1", "road-sign-early");
    EXPECT_EQ(texts, QStringList{ДокументНеСформирован(1)});
    // The export: no problem, the file written, the status bar names it.
    texts = команда("keyVVMR", "road-export");
    EXPECT_TRUE(texts.isEmpty()) << texts.join('\n').toStdString();
    const QString written = QStringLiteral("Электронный документ межевого плана записан: ");
    ASSERT_TRUE(window->statusPanel().currentStatus().startsWith(written))
        << window->statusPanel().currentStatus().toStdString();
    const QString document = window->statusPanel().currentStatus().mid(written.size());
    EXPECT_TRUE(QFileInfo(document).isFile());

    // The export listed the drawing the document names in «Файлы, прилагаемые к электронному
    // документу»: no F9 in that table is needed.
    const TextGrid* attached = currentPlan().grid(поле("XMLДопФайлы"));
    ASSERT_NE(attached, nullptr);
    EXPECT_EQ(attached->text(1, 1), drawing);
    EXPECT_EQ(attached->text(1, 2), "межевому плану");
    // «Подписать все» with the engineer's key finds the document without a path typed, and
    // signs the drawing with it.
    texts = команда("keyEDS1", "road-sign");
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith("Подписано файлов: 2.")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(document)) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(drawing)) << texts[0].toStdString();
    EXPECT_TRUE(signing.подписьВерна(document, document + ".sig"));
    EXPECT_TRUE(signing.подписьВерна(drawing, drawing + ".sig"));
    // The document stands in the section «XML», which the export added to the plan.
    EXPECT_EQ(значение("XMLПутьКФайлу"), document);
    EXPECT_EQ(значение("XMLФ"), QFileInfo(document).fileName());
    EXPECT_TRUE(currentPlan().ЭкземплярыРазделов(НомерРаздела("XML"), 1));

    // «Создать ZIP-архив» with the signatures: the archive holds the document and its
    // signature, and the signature read back verifies.
    QWidget* include = встать("XMLПодписьВключать");
    ASSERT_NE(qobject_cast<QCheckBox*>(include), nullptr);
    Щелкнуть(qobject_cast<QCheckBox*>(include));
    ASSERT_EQ(значение("XMLПодписьВключать"), "1");
    texts = команда("keyZipVMR", "road-zip");
    const QString archive = значение("XMLПутьКФайлуZIP");
    ASSERT_FALSE(archive.isEmpty()) << texts.join('\n').toStdString();
    EXPECT_EQ(texts, QStringList{"ZIP-архив сформирован: \"" + archive + "\"."});
    Снимок(window.get(), "road-xml");
    const auto zip = ZipArchive::open(archive);
    ASSERT_TRUE(zip);
    const QString name = QFileInfo(document).fileName();
    ASSERT_TRUE(zip->entries().contains(name)) << zip->entries().join(' ').toStdString();
    ASSERT_TRUE(zip->entries().contains(name + ".sig")) << zip->entries().join(' ').toStdString();
    const QString unpacked = signing.keys.путь(name), signature = signing.keys.путь(name + ".sig");
    ГОСТКлючиТеста::write(unpacked, zip->read(name, 1 << 24).value_or(QByteArray()));
    ГОСТКлючиТеста::write(signature, zip->read(name + ".sig", 1 << 24).value_or(QByteArray()));
    EXPECT_TRUE(signing.подписьВерна(unpacked, signature));
    // The drawing the document names, and its signature, in the attachments' folder.
    EXPECT_TRUE(zip->entries().contains("Images/Чертеж.pdf")) << zip->entries().join(' ').toStdString();
    EXPECT_TRUE(zip->entries().contains("Images/Чертеж.pdf.sig")) << zip->entries().join(' ').toStdString();

    // The drawing printed again under another name after the export (step 5.6 of the chapter):
    // «Подписать все» says the plan changed since its document was written, «Выгрузить в XML
    // заново» writes it again, naming the new drawing, and signs it with the drawing; the archive
    // holds them, every signature verifying.
    const QString reprinted = ПапкаПрограммы() + "/Растры/Чертеж 2.pdf";
    ГОСТКлючиТеста::write(reprinted, "%PDF-1.4\n2\n");
    выбратьФайл("ЧУПриложФайлыНев", reprinted, "Чертеж 2.pdf");
    texts = команда("keyEDS1", "road-sign-changed", "Выгрузить в XML заново|Да");
    // The question, the export's own (a document of the same name is replaced after its
    // question), the signing's report.
    ASSERT_GE(texts.size(), 2) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.first().startsWith("Электронный документ \"" + document + "\" не совпадает с межевым планом: "))
        << texts.first().toStdString();
    EXPECT_TRUE(texts.last().startsWith("Подписано файлов: 3.")) << texts.last().toStdString();
    const QString again = значение("XMLПутьКФайлу");
    EXPECT_TRUE(texts.last().contains(again)) << texts.last().toStdString();
    EXPECT_TRUE(texts.last().contains(reprinted)) << texts.last().toStdString();
    EXPECT_TRUE(signing.подписьВерна(again, again + ".sig"));
    EXPECT_TRUE(signing.подписьВерна(reprinted, reprinted + ".sig"));
    texts = команда("keyZipVMR", "road-zip-again", "Да");
    const QString archiveAgain = значение("XMLПутьКФайлуZIP");
    ASSERT_FALSE(texts.isEmpty());
    // The first drawing is still in the table: the message names it as a file the new document
    // does not name.
    EXPECT_TRUE(texts.last().startsWith("ZIP-архив сформирован: \"" + archiveAgain + "\".")) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts.last().contains("не называет файлы архива: " + drawing + ".")) << texts.last().toStdString();
    {
        const auto zipAgain = ZipArchive::open(archiveAgain);
        ASSERT_TRUE(zipAgain);
        const QString againName = QFileInfo(again).fileName();
        for (const QString& entry : {againName, QStringLiteral("Images/Чертеж 2.pdf")}) {
            ASSERT_TRUE(zipAgain->entries().contains(entry + ".sig")) << zipAgain->entries().join(' ').toStdString();
            const QString out = signing.keys.путь("again-" + QFileInfo(entry).fileName());
            ГОСТКлючиТеста::write(out, zipAgain->read(entry, 1 << 24).value_or(QByteArray()));
            ГОСТКлючиТеста::write(out + ".sig", zipAgain->read(entry + ".sig", 1 << 24).value_or(QByteArray()));
            EXPECT_TRUE(signing.подписьВерна(out, out + ".sig")) << entry.toStdString();
        }
        // The new document names the new drawing.
        EXPECT_TRUE(zipAgain->read(againName, 1 << 24).value_or(QByteArray()).contains("Чертеж 2.pdf"));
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
    EXPECT_TRUE(listed.contains(QFileInfo(archiveAgain).fileName())) << listed.join('|').toStdString();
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
