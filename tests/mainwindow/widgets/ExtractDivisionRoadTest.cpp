#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

#include "ExtractRingsInWindow.h"
#include "editor/widgets/GridView.h"
#include "export/ValueText.h"
#include "model/DescriptionTables.h"
#include "plan/GridHelpers.h"
#include "plan/PlanEnvironment.h"
#include "plan/PointCoordinates.h"
#include "print/OdfDocument.h"
#include "print/PaperForm.h"
#include "import/widgets/CoordinateCopyDialog.h"
#include "platform/TextFile.h"
#include "support/Waits.h"

// The road of the chapter «Раздел участка по выписке» in the program's windows: a real extract
// of the registry (the 2015 schemas) whose parcel is given a hole, imported into «Образуемые»;
// the closing message naming what a division must look at; the parcel divided by two new points
// into two plots, the second added with «Добавить раздел»; F9 on the sides, the area and the
// adjacent plots; the drawing's points copied «по приказу №921»; and the document of the plan
// valid against the registry's schema. Every message the road shows is read and answered by its
// button, and the chapter says its words.
namespace {

using namespace extract_rings_test;

QString extractSample() {
    const QString path = QStringLiteral(TESSERA_SHARED_DIR "/registry/samples/kvzu07_parcel.xml");
    return QFile::exists(path) ? path : QString();
}

// The chapter holds the text as the screen shows it (line breaks and runs of blanks read as one).
void вГлаве(const QString& text) {
    static const QString глава = [] {
        QFile file(QStringLiteral(":/manual/ExtractDivision.md"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).simplified() : QString();
    }();
    ASSERT_FALSE(глава.isEmpty());
    EXPECT_TRUE(глава.contains(text.simplified())) << "the chapter does not say: " << text.toStdString();
}

// The sample's parcel with a square hole of points 64 to 67 inside its boundary.
QByteArray сДыркой(QByteArray extract) {
    QByteArray hole = "<ns3:SpatialElement>";
    const double corners[][2] = {{6581310, 297540}, {6581310, 297560}, {6581290, 297560}, {6581290, 297540}};
    for (int k = 0; k <= 4; ++k)
        hole += "<ns3:SpelementUnit TypeUnit=\"Точка\" SuNmb=\"" + QByteArray::number(64 + k % 4) +
                "\"><ns3:Ordinate X=\"" + QByteArray::number(corners[k % 4][0], 'f', 2) + "\" Y=\"" +
                QByteArray::number(corners[k % 4][1], 'f', 2) + "\" OrdNmb=\"1\" DeltaGeopoint=\"0.20\" /></ns3:SpelementUnit>";
    hole += "</ns3:SpatialElement>";
    // The parcel's own spatial element stands after its parts.
    const qsizetype own = extract.indexOf("</ns3:SpatialElement>", extract.indexOf("</SubParcels>"));
    EXPECT_GT(own, 0);
    return extract.insert(own + qsizetype(strlen("</ns3:SpatialElement>")), hole);
}

class ExtractDivisionRoad : public testing::Test {
protected:
    MainWindow& window() { return *m_import.window; }
    int element(const char* key, int j) const { return НомерЭлемента(j, НомерЗакладки(QString::fromUtf8(key))); }
    QString value(const char* key, int j = 1) const { return currentPlan().value(element(key, j)); }
    TextGrid* grid(const char* key, int j = 1) const { return currentPlan().grid(element(key, j)); }

    void showTab(int s, int j) {
        SectionEditorEngine& engine = window().editorEngine();
        for (int i = 0; i < engine.tabs().size(); ++i)
            if (engine.tabs()[i].section == s && engine.tabs()[i].instance == j)
                engine.выбратьВкладкуКомандой(i);
        QApplication::processEvents();
    }
    // F9 in the field of instance j, its tab shown: every message box read, checked against the
    // chapter and answered by its button `answer`.
    // Another window (the copy dialog) goes to `other`.
    QStringList f9(const char* key, int j, const std::function<void(QWidget*)>& other = {}) {
        const QString answer = QStringLiteral("Да");
        const int d = НомерЗакладки(QString::fromUtf8(key));
        showTab(НомерРаздела(ЗаклРаздел(d)), j);
        QWidget* control = window().sectionEditor()->Элемент(НомерЭлемента(j, d), 0);
        EXPECT_NE(control, nullptr) << key;
        QStringList texts;
        if (!control)
            return texts;
        // Back in the main window, the page from its top down to the field, as the user scrolls.
        window().activateWindow();
        QApplication::setActiveWindow(&window());
        (void)QTest::qWaitForWindowActive(&window(), modal::kAMomentMs);
        window().sectionEditor()->pageScrollBar()->setValue(0);
        QApplication::processEvents();
        встатьНаПоле(window(), control);
        const auto focused = [control] {
            QWidget* focus = QApplication::focusWidget();
            return focus && (focus == control || control->isAncestorOf(focus));
        };
        EXPECT_TRUE(modal::waitFor([&] { return focused() || (control->setFocus(), false); })) << key;
        modal::Driver watch([&](QWidget* up) {
            if (auto* box = qobject_cast<QMessageBox*>(up)) {
                texts << box->text();
                Снимок(box, QString("division-%1-%2").arg(key).arg(texts.size()));
                if (!modal::click(box, answer))
                    modal::click(box->buttons().first());
            } else if (other) {
                other(up);
            }
            return false;
        });
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && (focus == control || control->isAncestorOf(focus)) ? focus : control, Qt::Key_F9);
        modal::settle(watch);
        return texts;
    }
    // Steps 1.1 to 1.5 of the chapter: «Образуемые» shown, the engineer's designation typed in it
    // (so the section holds data), «Импорт сведений из XML-файла...» of the file; every window on
    // the way checked against the chapter and answered by the button the chapter names: the
    // question on the section's data «Да», «Параметры вставки» «OK», «Параметры импорта» (its list
    // «Выбор ЗУ» given to `выбрать`) «OK», the closing message «ОК». False when the platform gives
    // no window the focus.
    bool импортироватьПоГлаве(const QString& path, const QString& shot,
                              const std::function<void(ChoiceDialog&)>& выбрать) {
        SettingsStore::setValue("User", "QNewPart", "0");
        сброситьФайлПланаПрограммы();
        m_import.window = std::make_unique<MainWindow>();
        if (!показатьАктивным(window(), 1400, 900))
            return false;
        EXPECT_TRUE(показатьПервыйЭкземпляр(window(), "ОбразуемыеУчастки"));
        currentPlan().setValue(element("ОУНомерЗемУч", 1), ":ЗУ1");
        m_import.chooser.choose(path);
        QStringList windows;
        modal::Driver driver(
            [&](QWidget* up) {
                if (auto* options = qobject_cast<ImportOptionsDialog*>(up)) {
                    windows << "options";
                    вГлаве("«" + options->windowTitle() + "»");
                    for (int k : {0, 1}) {
                        EXPECT_TRUE(options->orderBox(k)->isChecked()) << k;
                        вГлаве("«" + options->orderBox(k)->text() + "»");
                    }
                    Снимок(options, shot + "-options");
                    modal::click(options->okButton());
                } else if (auto* choice = qobject_cast<ChoiceDialog*>(up)) {
                    windows << "choice";
                    вГлаве("«" + choice->windowTitle() + "»");
                    вГлаве("«" + choice->listFrame()->title() + "»");
                    выбрать(*choice);
                    Снимок(choice, shot + "-choice");
                    modal::click(choice->okButton());
                } else if (auto* box = qobject_cast<QMessageBox*>(up)) {
                    const QString text = box->text();
                    Снимок(box, QString("%1-%2").arg(shot).arg(windows.size()));
                    if (text.contains("Импорт заполнил в разделе «")) {
                        windows << "notice";
                        m_import.division << text.mid(text.indexOf("Импорт заполнил в разделе «"));
                        modal::click(box, "ОК");
                    } else {
                        windows << "question";
                        вГлаве(text);
                        modal::click(box, "Да");
                    }
                } else if (auto* styles = qobject_cast<DefaultStylesDialog*>(up)) {
                    modal::click(styles->okButton());
                }
                return false;
            });
        window().commandTable().ButtonMenuClick(window().commandTable().item("ImpXML"));
        EXPECT_EQ(windows, (QStringList{"question", "options", "choice", "notice"}));
        EXPECT_EQ(window().statusPanel().currentStatus(), "Импорт успешно завершен.");
        вГлаве("«Импорт успешно завершен.»");
        return true;
    }
    void setRows(TextGrid* table, const QList<QStringList>& rows) {
        ASSERT_NE(table, nullptr);
        table->setRows(int(rows.size()) + 1);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 1; c < table->cols(); ++c)
                table->setText(r + 1, c, rows[r].value(c - 1));
    }

    ИмпортВыписки m_import;
};

TEST_F(ExtractDivisionRoad, FromTheExtractToAValidDocumentOfTwoPlots) {
    if (extractSample().isEmpty())
        GTEST_SKIP() << "the registry samples (../shared/registry/samples) are not there";
    QFile sample(extractSample());
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QTemporaryDir dir;
    const QString path = dir.filePath("kvzu_hole.xml");
    ASSERT_TRUE(TextFile::writeBytes(path, сДыркой(sample.readAll())));

    // 1. The import: what the extract filled of the parcel itself, named at the end, and the
    // address type it does not give.
    if (!импортироватьПоГлаве(path, "division-import", [](ChoiceDialog& choice) {
            // The one plot of the extract, ticked as the window offers it.
            ASSERT_EQ(choice.model().size(), 1);
            EXPECT_EQ(choice.model().отмеченных(), 1);
        }))
        GTEST_SKIP() << "the platform gives no window the focus";
    ASSERT_EQ(m_import.division.size(), 1) << m_import.notes.join('\n').toStdString();
    const QStringList notice = m_import.division[0].split('\n');
    вГлаве(notice[0]);
    const QStringList named{"«Обозначение образуемого земельного участка»", "«Кадастровые номера земельных участков, "
                            "из которых образован данный участок»", "«Площадь земельного участка (P), м2»",
                            "«Сведения о земельных участках, смежных с образуемым земельным участком»", "«Тип адреса»"};
    for (const QString& field : named) {
        EXPECT_TRUE(m_import.division[0].contains("— " + field + ":")) << m_import.division[0].toStdString();
        вГлаве(field);
    }
    EXPECT_TRUE(value("ОУАдресТип").isEmpty());
    вГлаве(notice.last().section(": ", 1));
    // The adjacent plots' table as the screen shows it: no caption of its own, found by its place
    // under «Иные сведения» and by its columns, which the chapter names as they stand.
    {
        GridView* neighbours = window().sectionEditor()->gridOf(element("ОУСведСмеж", 1));
        ASSERT_NE(neighbours, nullptr);
        встатьНаПоле(window(), neighbours);
        вГлаве("«" + НадписьБезМеток(ЗаклНадпись(НомерЗакладки("ОУИныеСведения"))) + "»");
        for (int c = 0; c < neighbours->model()->columnCount(); ++c) {
            const QString caption = НадписьБезМеток(neighbours->model()->headerData(c, Qt::Horizontal).toString());
            if (!caption.isEmpty())
                вГлаве("«" + caption + "»");
        }
        Снимок(&window(), "division-neighbours");
    }
    EXPECT_EQ(value("ОУНомерЗемУч"), "47:20:0835002:286");
    EXPECT_EQ(value("ОУНомераЗемУч"), "47:20:0835002:7");
    const QStringList imported = точки();
    EXPECT_TRUE(imported.contains("64|6581310.00|297540.00")) << imported.join('\n').toStdString();
    const QString importedAddress = value("ОУАдрес");
    EXPECT_TRUE(importedAddress.contains("98!")) << importedAddress.toStdString();

    // 2. The division: :ЗУ1 keeps points 1, 2, 3, 15, 16 and takes н1, н2; :ЗУ2 the rest and the hole.
    currentPlan().setValue(element("ОУНомерЗемУч", 1), ":ЗУ1");
    currentPlan().setValue(element("ОУНомераЗемУч", 1), "47:20:0835002:286");
    const auto pointOf = [&imported](const QString& name) {
        for (const QString& row : imported)
            if (row.section('|', 0, 0) == name)
                return QStringList{name, row.section('|', 1, 1), row.section('|', 2, 2), "0.20"};
        ADD_FAILURE() << name.toStdString();
        return QStringList{name};
    };
    const QStringList n1{"н1", "6581209.71", "297580.30", "0.10"}, n2{"н2", "6581300.31", "297457.31", "0.10"};
    setRows(grid("ОУТочкиЗемУч"), {pointOf("1"), pointOf("2"), pointOf("3"), n1, n2, pointOf("15"), pointOf("16"),
                                   pointOf("1")});
    currentPlan().УстановитьПланИзменен(true);
    {
        modal::Driver adding([&](QWidget* up) {
            if (auto* box = qobject_cast<QMessageBox*>(up)) {
                вГлаве(box->text());
                modal::click(box, "Да");
            }
            return false;
        });
        window().commandTable().button("RAdd")->trigger();
        modal::settle(adding);
    }
    ASSERT_TRUE(currentPlan().ЭкземплярыРазделов(РазделОбразуемыеУчастки, 2));
    EXPECT_EQ(value("ОУНомерЗемУч", 2), ":ЗУ2");
    QList<QStringList> second{n1};
    for (const char* name : {"4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"})
        second << pointOf(name);
    second << n2 << n1 << QStringList{} << pointOf("64") << pointOf("65") << pointOf("66") << pointOf("67")
           << pointOf("64");
    setRows(grid("ОУТочкиЗемУч", 2), second);

    // 3. The sides the extract gave belong to the parent: F9 in the sides' table fills it from the
    // plot's points after its two questions, each in the chapter's words (the area's F9 follows
    // below, for both plots).
    {
        const QStringList asked = f9("ОУГраницыЗемУч", 1);
        EXPECT_EQ(asked.size(), 2) << asked.join('\n').toStdString();
        for (const QString& question : asked)
            вГлаве(question);
    }
    EXPECT_FALSE(ТаблицаПустая(grid("ОУГраницыЗемУч"))) << "the sides of :ЗУ1 computed";

    // 4. The adjacent plots of :ЗУ1 still name the parent's boundary: F9 says which rows, by the
    // chapter's words; the rows whose points :ЗУ1 keeps stay.
    QStringList said = f9("ОУСведСмеж", 1);
    ASSERT_EQ(said.size(), 1);
    const QStringList lines = said[0].split(QRegularExpression("[\\r\\n\\x{2028}]+"), Qt::SkipEmptyParts);
    вГлаве(lines[0]);
    EXPECT_GT(lines.size(), 1);
    for (const QString& line : lines.mid(1)) {
        EXPECT_TRUE(line.startsWith("строка ")) << line.toStdString();
        вГлаве(line.section("): ", 1).section(" нет в таблице", 1));
    }
    // The holders of the rows that stay are the engineer's to fill; the document of this road
    // goes without the adjacent plots.
    setRows(grid("ОУСведСмеж"), {{}});

    // The area the extract gave is the parent's: F9 in each plot's area field gives the plot's own.
    const QString parentArea = value("ОУПлощадьЗемУч");
    for (int j : {1, 2}) {
        for (const QString& text : f9("ОУПлощадьЗемУч", j))
            вГлаве(text);
        EXPECT_FALSE(value("ОУПлощадьЗемУч", j).isEmpty());
        EXPECT_NE(value("ОУПлощадьЗемУч", j), parentArea);
    }

    // 5. The drawing: «Точки чертежа», F9, «Копирование координат» «по приказу №921» for both kinds.
    ASSERT_TRUE(показатьПервыйЭкземпляр(window(), "ЧертежУчастков"));
    bool copied = false;
    f9("ЧУТочки", 1, [&](QWidget* up) {
        auto* dialog = qobject_cast<CoordinateCopyDialog*>(up);
        if (!dialog)
            return;
        вГлаве("«" + dialog->windowTitle() + "»");
        const int formed = dialog->sourceBox()->findText("Образуемые участки", Qt::MatchStartsWith);
        EXPECT_GE(formed, 0);
        dialog->sourceBox()->setCurrentIndex(formed);
        emit dialog->sourceBox()->activated(formed);
        if (!dialog->allInstancesBox()->isChecked())
            QTest::mouseClick(dialog->allInstancesBox(), Qt::LeftButton);
        for (int group : {0, 1}) {
            вГлаве("«" + dialog->typeBox(group)->text() + "»");
            if (!dialog->typeBox(group)->isChecked())
                QTest::mouseClick(dialog->typeBox(group), Qt::LeftButton);
        }
        Снимок(dialog, "division-copy");
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        copied = true;
    });
    EXPECT_TRUE(copied);
    const TextGrid* drawing = grid("ЧУТочки");
    ASSERT_NE(drawing, nullptr);
    int newRows = 0, existingRows = 0;
    for (int r = 1; r < drawing->rows(); ++r) {
        const QString name = drawing->text(r, 2).trimmed();
        if (name.isEmpty())
            continue;
        SCOPED_TRACE(name.toStdString());
        // New exactly where the document writes the prefix "н".
        const bool isNew = splitPointName(name).prefix == "н";
        EXPECT_EQ(drawing->text(r, 8), isNew ? "красный" : "черный");
        (isNew ? newRows : existingRows) += 1;
    }
    EXPECT_EQ(newRows, 5);  // н1 and н2 of :ЗУ1, and of :ЗУ2 н2 and twice н1 (it closes the ring)
    EXPECT_GT(existingRows, 10);

    // 5a. The printed point list of :ЗУ2: its rings headed as the program speaks of a plot's
    // rings, its outer boundary and its hole, in the chapter's words.
    {
        ДокументODF printed;
        БумажнаяФорма(printed, currentPlan(), window().planCommands().environment().описания(),
                      РазделОбразуемыеУчастки, 2, false);
        const QString content = QString::fromUtf8(printed.content());
        for (const QString& heading : {QStringLiteral("Внешняя граница"), QStringLiteral("Внутренняя граница")}) {
            EXPECT_TRUE(content.contains(">" + heading + "<")) << heading.toStdString();
            вГлаве("«" + heading + "»");
        }
        EXPECT_FALSE(content.contains(">Контур 2<"));
    }

    // 6. The document: the rest of the plan as an engineer fills it, the imported address kept.
    ЗаполнениеПлана(currentPlan()).fillFormedPlots(2, false, false);
    currentPlan().setValue(element("ОУАдрес", 1), importedAddress);
    for (int j : {1, 2}) {
        // The address type the extract does not give, and the permitted use by the classifier
        // alone, as the engineer chooses them.
        currentPlan().setValue(element("ОУАдресТип", j), "Описание местоположения объекта недвижимости");
        currentPlan().setValue(element("ОУВидИспользованияНовыйДАПр", j),
                               НайтиВКлассификатореТекст("1", ЗаклСправочник(НомерЗакладки("ОУВидИспользованияНовыйДАПр"))));
        currentPlan().setValue(element("ОУВидИспользованияВид", j), "");
        currentPlan().setValue(element("ОУВидИспользованияВидДок", j), "");
    }
    const auto document = exportGeneration8(currentPlan());
    EXPECT_TRUE(document->problems.empty()) << problemsOf(*document);
    QStringList regions;
    for (const pugi::xpath_node& r : document->dom.select_nodes("//FormParcels/NewParcel/Address/Region"))
        regions << QString::fromUtf8(r.node().text().get());
    EXPECT_EQ(regions.value(0), "47") << document->bytes().left(3000).toStdString();
    EXPECT_EQ(value("ОУАдрес"), importedAddress) << "the plan keeps what it stores";
    Снимок(&window(), "division-window");
}

// The same import from the registry's cadastral plan of territory (a block extract): «Выбор ЗУ»
// lists its plots all ticked; as the chapter says, «--» clears them, the plot to divide is ticked
// alone, and it alone comes into «Образуемые».
TEST_F(ExtractDivisionRoad, ABlockExtractsOtherPlotsAreClearedAndThePlotToDivideTicked) {
    const QString block = QStringLiteral(TESSERA_SHARED_DIR "/registry/samples/kpt10_cadastral_block.xml");
    if (!QFile::exists(block))
        GTEST_SKIP() << "the registry samples (../shared/registry/samples) are not there";
    QString chosen;
    if (!импортироватьПоГлаве(block, "division-block", [&](ChoiceDialog& choice) {
            ASSERT_GT(choice.model().size(), 30);
            EXPECT_EQ(choice.model().отмеченных(), choice.model().size()) << "every plot ticked as the window offers them";
            вГлаве("«" + choice.clearAllButton()->text() + "»");
            вГлаве("«" + choice.separateTabsBox()->text() + "»");
            Щелкнуть(choice.clearAllButton());
            EXPECT_EQ(choice.model().отмеченных(), 0);
            QCheckBox* plot = choice.entryBox(4);
            ASSERT_TRUE(plot->isVisible());
            Щелкнуть(plot);
            chosen = plot->text();
            EXPECT_EQ(choice.model().отмеченных(), 1);
        }))
        GTEST_SKIP() << "the platform gives no window the focus";
    EXPECT_EQ(currentPlan().existingInstances(РазделОбразуемыеУчастки).size(), 1);
    EXPECT_EQ(value("ОУНомерЗемУч"), chosen);
    EXPECT_FALSE(точки().isEmpty());
}

}  // namespace
