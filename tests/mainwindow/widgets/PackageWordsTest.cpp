#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

#include "PackageCommandDriving.h"
#include "PackageRoad.h"
#include "app/Globals.h"
#include "model/DescriptionTables.h"
#include "plan/ElementNumber.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/KeySettings.h"
#include "platform/StatusSink.h"
#include "support/EngineerSigning.h"
#include "support/FolderThatTakesNoNewFile.h"
#include "support/GostKeys.h"

// What the package's commands say when a file is missing, a password is cancelled or the
// document has remarks: the plan's drawing chosen in its field, the plan exported «несмотря на
// ошибки», then «Подписать все» and «Создать ZIP-архив» from the toolbar, every box read.
namespace {

class PackageWords : public PackageRoad {
protected:
    PackageWords() {
        currentPlan().файл().TextFile = план;
        QDir().mkpath(QFileInfo(чертеж).path());
        ГОСТКлючиТеста::write(чертеж, "%PDF-1.4\nчертеж\n");
        const int d = НомерЗакладки("ЧУПриложФайлыНев");
        EXPECT_TRUE(показатьПервыйЭкземпляр(*window, ЗаклРаздел(d)));
        EXPECT_TRUE(currentPlan().setValue(НомерЭлемента(1, d), чертеж));
        EXPECT_EQ(выполнить("keyVVMRM", {}, {"Да"}), QStringList{"problems"});
        xml = значение("XMLПутьКФайлу");
    }
    ~PackageWords() override { НастройкиКлюча::записать({signing.пара.ключ, signing.пара.сертификат, {}}); }
    // The rows of the package table, column 1.
    static QStringList строкиТаблицы() {
        QStringList rows;
        if (const TextGrid* grid = currentPlan().grid(поле("XMLДопФайлы")))
            for (int r = 1; r < grid->rows(); ++r)
                rows << grid->text(r, 1);
        return rows;
    }

    const QString чертеж = ПапкаПрограммы() + "/Растры/Чертеж ЛП.pdf";
    QString xml;
};

const QString kТаблица = QStringLiteral("«Файлы, прилагаемые к электронному документу» закладки «XML»");
const QString kПолеЧертежа =
    QStringLiteral("в поле «Приложенный файл с образом чертежа земельных участков и их частей» закладки «Чертеж»");

}  // namespace

// The drawing the plan's field names gone from disk, and a file typed into the table gone too:
// «Создать ZIP-архив» names each once, the table as the screen shows it, and what helps each:
// the drawing is put back in its field (its row would come back), the typed row is cleared. The
// archive then made from the document with remarks says so in its box.
TEST_F(PackageWords, AMissingFileOfTheArchiveIsNamedWithWhatHelps) {
    ASSERT_EQ(строкиТаблицы().value(0), чертеж);
    const QString справка = ПапкаПрограммы() + "/Растры/справка.pdf";
    QFile::remove(справка);
    TextGrid* table = currentPlan().grid(поле("XMLДопФайлы"));
    ASSERT_NE(table, nullptr);
    table->setRows(std::max(table->rows(), 3));
    table->setText(2, 1, "справка.pdf");
    ASSERT_TRUE(QFile::remove(чертеж));

    QStringList texts = выполнить("keyZIP", "package-zip-missing-advice", {"Да"});
    ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
    const QString refusal = texts[1];
    EXPECT_TRUE(refusal.startsWith("ZIP-архив не сформирован:\r\n")) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains("Файл \"" + чертеж + "\" не найден. Файл указан " + kПолеЧертежа +
                                 ": положите его на место или выберите там заново. Если файл больше не нужен, уберите "
                                 "его оттуда и из таблицы " + kТаблица +
                                 ", затем выгрузите межевой план в XML заново (пока план указывает файл, очищенная "
                                 "строка таблицы возвращается)."))
        << refusal.toStdString();
    EXPECT_TRUE(refusal.contains("Файл \"" + справка + "\" не найден. Положите файл на место или, если он больше не "
                                 "нужен, очистите его строку в таблице " + kТаблица + "."))
        << refusal.toStdString();
    EXPECT_FALSE(refusal.contains("Вложить файлы в ZIP-архив")) << refusal.toStdString();
    EXPECT_EQ(refusal.count(чертеж), 1) << refusal.toStdString();
    EXPECT_TRUE(значение("XMLПутьКФайлуZIP").isEmpty());

    // What helps: the drawing back on disk, the typed row cleared.
    ГОСТКлючиТеста::write(чертеж, "%PDF-1.4\nчертеж\n");
    table->setText(2, 1, "");
    texts = выполнить("keyZIP", "package-zip-despite-remarks", {"Да"});
    ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
    const QString archive = значение("XMLПутьКФайлуZIP");
    EXPECT_TRUE(texts[1].startsWith("ZIP-архив сформирован с замечаниями к электронному документу: \"" + archive +
                                    "\".\r\nЭлектронный документ \"" + QFileInfo(xml).fileName() + "\" " +
                                    kНеСоответствует + " (замечаний: "))
        << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains("Такой архив не будет принят: исправьте межевой план, выгрузите его в XML заново и "
                                  "снова создайте архив."))
        << texts[1].toStdString();
    EXPECT_EQ(записиАрхиваСПодписями(archive, signing),
              (QStringList{QFileInfo(xml).fileName(), "Images/" + QFileInfo(чертеж).fileName()}));
}

// «Подписать все» with the drawing gone names it once, with what helps, and signs nothing; a
// cancelled password leaves «Подпись отменена.» on the status line, and the signing after it
// puts its own outcome there. The package of the signed files verifies.
TEST_F(PackageWords, SigningSaysAMissingFileOnceAndItsStatusFollowsTheLastRun) {
    ASSERT_TRUE(QFile::remove(чертеж));
    QStringList texts = выполнить("keyEDSAll", "package-sign-missing", {"Да"});
    ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
    EXPECT_EQ(texts[1], "Ни один файл не подписан:\r\nФайл \"" + чертеж + "\" не найден.\r\nФайл указан " + kПолеЧертежа +
                            ": положите его на место или выберите там заново. Если файл больше не нужен, уберите его "
                            "оттуда и из таблицы " + kТаблица +
                            ", затем выгрузите межевой план в XML заново (пока план указывает файл, очищенная строка "
                            "таблицы возвращается).");
    EXPECT_FALSE(QFileInfo::exists(xml + ".sig"));
    EXPECT_EQ(window->statusSink().currentStatus(), "Файл не подписан ЭП.");
    ГОСТКлючиТеста::write(чертеж, "%PDF-1.4\nчертеж\n");

    const QString sealed = signing.keys.путь("sealed.pem");
    ASSERT_TRUE(ГОСТКлючиТеста::openssl({"pkcs8", "-engine", "gost", "-topk8", "-v2", "aes-256-cbc", "-in",
                                        signing.пара.ключ, "-passout", "pass:тайна", "-out", sealed}));
    НастройкиКлюча::записать({sealed, signing.пара.сертификат, {}});
    texts = выполнить("keyEDSAll", {}, {"Да"});
    ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
    EXPECT_EQ(window->statusSink().currentStatus(), "Подпись отменена.");

    НастройкиКлюча::записать({signing.пара.ключ, signing.пара.сертификат, {}});
    texts = выполнить("keyEDSAll", {}, {"Да"});
    ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[1].startsWith("Подписано файлов: 2.")) << texts[1].toStdString();
    EXPECT_EQ(window->statusSink().currentStatus(), "Подписано файлов: 2.");
    EXPECT_TRUE(signing.подписьВерна(xml, xml + ".sig"));
    EXPECT_TRUE(signing.подписьВерна(чертеж, чертеж + ".sig"));

    texts = выполнить("keyZIP", {}, {"Да", "Включить подписи"});
    ASSERT_EQ(texts.size(), 3) << texts.join('\n').toStdString();
    const QString name = QFileInfo(xml).fileName(), drawing = "Images/" + QFileInfo(чертеж).fileName();
    EXPECT_EQ(записиАрхиваСПодписями(значение("XMLПутьКФайлуZIP"), signing),
              (QStringList{name, name + ".sig", drawing, drawing + ".sig"}));
}

// «Создать ZIP-архив» into a folder that takes no new file: the refusal says in Russian which
// archive was not written, the folder and why, and the field that sets the folder; libzip's own
// words come after it as «Подробности: …». The status line says no archive was made.
TEST_F(PackageWords, AnArchiveFolderThatTakesNoNewFileIsNamedWithItsField) {
    const QString folder = ПапкаПрограммы() + "/Архив закрытый";
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(currentPlan().setValue(поле("XMLПапкаДляАрхива"), folder));
    const FolderThatTakesNoNewFile locked(folder);
    if (!locked.holds())
        GTEST_SKIP() << "the folder still takes new files here (no immutable flag, running with all rights)";
    const QStringList texts = выполнить("keyZIP", "package-zip-folder-refused", {"Да"});
    ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
    const QString name = QFileInfo(xml).completeBaseName() + ".zip";
    const QString head = "ZIP-архив не сформирован:\r\nНе удается записать ZIP-архив \"" + name + "\": папка \"" +
                         QDir::toNativeSeparators(folder) +
                         "\" недоступна для записи: нет прав на создание файлов. Папку архива задает поле «Путь для "
                         "сохранения ZIP-архива» закладки «XML». Подробности: ";
    EXPECT_TRUE(texts[1].startsWith(head)) << texts[1].toStdString();
    EXPECT_GT(texts[1].size(), head.size() + 1) << "libzip's words follow";
    EXPECT_EQ(window->statusSink().currentStatus(), "ZIP-архив не был создан.");
    EXPECT_TRUE(значение("XMLПутьКФайлуZIP").isEmpty());
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}
