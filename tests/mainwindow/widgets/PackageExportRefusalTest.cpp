#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include "PackageRoad.h"
#include "export/widgets/ProblemListDialog.h"
#include "plan/TextGrid.h"
#include "platform/StatusSink.h"
#include "support/GostKeys.h"
#include "support/ModalWindows.h"

// What the package's archive would refuse, refused by the export before the document is written
// or signed: the folder field that is no folder inside the archive, two attached files at one
// path. And a row of the package table dropped after an export by its full path.
namespace {

class PackageExportRefusal : public PackageRoad {
protected:
    // The command run as the user's click runs it: the problem window's lines read, and the window
    // answered «Да» when it offers writing, else closed; message boxes answered by `answers` as
    // выполнитьКоманду answers them. The texts of the boxes in `boxes`.
    QStringList выполнитьСЗамечаниями(const char* key, const QStringList& answers = {}) {
        QStringList problems;
        boxes.clear();
        modal::Driver watch([&](QWidget* up) {
            if (auto* list = qobject_cast<ProblemListDialog*>(up)) {
                heading = list->heading()->text();
                for (int i = 0; i < list->list()->count(); ++i)
                    problems << list->list()->item(i)->text();
                // The window that refuses to write apart from the one that offers it.
                modal::screenshot(list->yesButton() && list->yesButton()->isVisible()
                                      ? QStringLiteral("export-problems-offered")
                                      : QStringLiteral("export-refused-problems"),
                                  list);
                modal::click(list->yesButton() && list->yesButton()->isVisible() ? list->yesButton() : list->noButton());
                return false;
            }
            if (auto* box = qobject_cast<QMessageBox*>(up)) {
                boxes << box->text();
                modal::click(кнопкаОтвета(box, answers));
            }
            return false;
        });
        window->commandTable().item(QString::fromLatin1(key))->trigger();
        modal::waitFor([&] { return !QApplication::activeModalWidget(); });
        QApplication::processEvents();
        return problems;
    }
    static bool естьСтрока(const QStringList& lines, const QString& part) {
        return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(part); });
    }
    QString статус() const { return window->statusSink().currentStatus(); }

    QStringList boxes;
    QString heading;  // the problem window's heading, as it stands above its list
};

// «Имя вложенной папки в ZIP-архиве» as a user may type it: what the archive would refuse
// keeps the document from being written, in the archive's words at the field; what it takes is
// written as before.
TEST_F(PackageExportRefusal, AFolderTheArchiveWouldRefuseKeepsTheDocumentFromBeingWritten) {
    currentPlan().файл().TextFile = план;
    const struct {
        const char* folder;
        bool refused;
    } cases[] = {
        {"../Сканы", true}, {"/home/инженер/Сканы", true}, {"Сканы\\Новые", true}, {"C:Сканы", true},
        {"Сканы", false},   {"", false},                   {".", false},
    };
    for (const auto& c : cases) {
        const QString folder = QString::fromUtf8(c.folder);
        SCOPED_TRACE(folder.toStdString());
        currentPlan().setValue(поле("XMLВложПапка"), folder);
        ASSERT_EQ(значение("XMLВложПапка"), folder);
        currentPlan().setValue(поле("XMLПутьКФайлу"), QString());
        // The archive's own words for the folder.
        const QString fault = c.refused ? ZipWriter::nameFault(folder) : QString();
        EXPECT_EQ(fault.isEmpty(), !c.refused);
        const QStringList problems = выполнитьСЗамечаниями("keyVVMRM");
        if (fault.isEmpty()) {
            EXPECT_FALSE(естьСтрока(problems, "Недопустимое имя вложенной папки")) << problems.join('\n').toStdString();
            EXPECT_TRUE(QFileInfo(значение("XMLПутьКФайлу")).isFile()) << статус().toStdString();
            continue;
        }
        EXPECT_TRUE(естьСтрока(problems, QStringLiteral("«Имя вложенной папки в ZIP-архиве»:\n    Недопустимое имя вложенной "
                                                        "папки в ZIP-архиве \"%1\": %2. Укажите имя папки внутри архива, "
                                                        "например Images.")
                                             .arg(folder, fault)))
            << problems.join('\n').toStdString();
        EXPECT_TRUE(значение("XMLПутьКФайлу").isEmpty());
        EXPECT_EQ(статус(), "Электронный документ межевого плана не записан.");
        // The heading names the field's value first, not the schema (this plan has the schema's
        // problems of an unfinished plan besides).
        EXPECT_TRUE(heading.startsWith("Электронный документ межевого плана не может быть записан: значения полей "
                                       "недопустимы"))
            << heading.toStdString();
    }
}

// A document naming its drawing in the folder «Images», the folder then made "../Сканы":
// «Подписать все» asks about the document that no longer matches the plan, and «Выгрузить в XML
// заново» refuses the document, so nothing is signed.
TEST_F(PackageExportRefusal, ExportingAgainBeforeSigningRefusesTheFolderAndSignsNothing) {
    currentPlan().файл().TextFile = план;
    const QString drawing = ПапкаПрограммы() + "/Документы/Чертеж.pdf";
    QDir().mkpath(QFileInfo(drawing).path());
    ГОСТКлючиТеста::write(drawing, "%PDF-1.4\n");
    QFile::remove(drawing + ".sig");
    выбратьОбзором("ЧУПриложФайлыНев", drawing);
    ASSERT_EQ(выполнить("keyVVMRM", {}, {"Да"}), QStringList{"problems"});
    const QString xml = значение("XMLПутьКФайлу");
    ASSERT_TRUE(QFileInfo(xml).isFile());
    ASSERT_TRUE(currentPlan().setValue(поле("XMLВложПапка"), "../Сканы"));
    const QStringList problems = выполнитьСЗамечаниями("keyEDSAll", {"Выгрузить в XML заново"});
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes[0].startsWith(kНеСовпадает(xml))) << boxes[0].toStdString();
    EXPECT_TRUE(естьСтрока(problems, "Недопустимое имя вложенной папки в ZIP-архиве \"../Сканы\"")) << problems.join('\n').toStdString();
    EXPECT_FALSE(естьСтрока(boxes, "подписан")) << boxes.join('\n').toStdString();
    EXPECT_EQ(значение("XMLПутьКФайлу"), xml);
    EXPECT_FALSE(QFileInfo::exists(xml + ".sig"));
    EXPECT_FALSE(QFileInfo::exists(drawing + ".sig"));
}

// Two drawings of one name from two folders, each chosen for a field of its own: the archive
// would hold them at one path, so the export refuses the document, naming both; two files of
// two names, or one file chosen twice, are written.
TEST_F(PackageExportRefusal, TwoAttachedFilesAtOnePathKeepTheDocumentFromBeingWritten) {
    currentPlan().файл().TextFile = план;
    const QString first = ПапкаПрограммы() + "/Документы/Чертеж.pdf";
    const QString second = ПапкаПрограммы() + "/Документы/Второй/Чертеж.pdf";
    const QString other = ПапкаПрограммы() + "/Документы/Второй/Акт.pdf";
    for (const QString& file : {first, second, other}) {
        QDir().mkpath(QFileInfo(file).path());
        ГОСТКлючиТеста::write(file, "%PDF-1.4\n" + file.toUtf8());
    }
    const struct {
        QString drawing, act;
        bool refused;
    } cases[] = {{first, second, true}, {first, other, false}, {first, first, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE((c.drawing + " / " + c.act).toStdString());
        выбратьОбзором("ЧУПриложФайлыНев", c.drawing);
        выбратьОбзором("АктПриложФайлыНев", c.act);
        currentPlan().setValue(поле("XMLПутьКФайлу"), QString());
        const QStringList problems = выполнитьСЗамечаниями("keyVVMRM");
        const QString line = QStringLiteral("Файлы \"%1\" и \"%2\" попадают в архив под одним именем \"Images/Чертеж.pdf\". "
                                            "Оставьте в плане только один из них или переименуйте другой.")
                                 .arg(c.drawing, c.act);
        EXPECT_EQ(естьСтрока(problems, line), c.refused) << problems.join('\n').toStdString();
        EXPECT_EQ(значение("XMLПутьКФайлу").isEmpty(), c.refused) << статус().toStdString();
    }
}

// After an export the package table keeps the row of each file the new document names, told by
// its full path: the row of a drawing of the same name from the folder the plan no longer names
// goes, though another row of that name stays.
TEST_F(PackageExportRefusal, ExportingAgainDropsARowByItsFullPathNotItsName) {
    currentPlan().файл().TextFile = план;
    const QString first = ПапкаПрограммы() + "/Документы/Чертеж ЛП.pdf";
    const QString second = ПапкаПрограммы() + "/Документы/Второй/Чертеж ЛП.pdf";
    for (const QString& file : {first, second}) {
        QDir().mkpath(QFileInfo(file).path());
        ГОСТКлючиТеста::write(file, "%PDF-1.4\n" + file.toUtf8());
    }
    выбратьОбзором("ЧУПриложФайлыНев", first);
    ASSERT_EQ(выполнить("keyVVMRM", {}, {"Да"}), QStringList{"problems"});
    ASSERT_EQ(строкиТаблицы(), QStringList{first});
    // The drawing chosen again from another folder, and its row already in the table (listed by
    // the table's calculation): the fill adds nothing, the earlier row stays until the export.
    выбратьОбзором("ЧУПриложФайлыНев", second);
    TextGrid* grid = currentPlan().grid(поле("XMLДопФайлы"));
    ASSERT_NE(grid, nullptr);
    grid->setRows(std::max(grid->rows(), 3));
    grid->setText(2, 1, second);
    grid->setText(2, 2, grid->text(1, 2));
    ASSERT_EQ(строкиТаблицы(), (QStringList{first, second}));
    ASSERT_EQ(выполнить("keyVVMRM", {}, {"Да"}), QStringList{"problems"});
    EXPECT_EQ(строкиТаблицы(), QStringList{second});
}

}  // namespace
