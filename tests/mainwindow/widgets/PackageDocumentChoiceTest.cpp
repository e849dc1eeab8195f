#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "PackageCommandDriving.h"
#include "PackageRoad.h"
#include "platform/TextFile.h"
#include "platform/ZipArchive.h"

// The document the path field names when it is not the one the export of this run wrote: an
// earlier export chosen with «Обзор...» beside «Путь к XML-файлу межевого плана», or the file
// written by another program since. Signing and packing compare it with the plan by content, as
// after a reopen; the file the export wrote, chosen again, is taken as it is.
namespace {

class PackageDocumentChoice : public PackageRoad {
protected:
    // The plan's document written with the contract's number, despite the schema's remarks; its
    // path.
    QString выгрузитьСНомером(const QString& number) {
        набратьНомерДоговора(number);
        EXPECT_EQ(выполнить("keyVVMRM", {}, {"Да"}), QStringList{"problems"});
        return значение("XMLПутьКФайлу");
    }
    // The plan's document as the archive holds it.
    static QByteArray документАрхива(const QString& archive, const QString& xml) {
        const auto zip = ZipArchive::open(archive);
        return zip ? zip->read(QFileInfo(xml).fileName(), 1 << 24).value_or(QByteArray()) : QByteArray();
    }
};

}  // namespace

// Two exports in one run, «ЛП-17» and then «ЛП-18»; the earlier one chosen with «Обзор...»:
// «Подписать все» and «Создать ZIP-архив» say the plan changed since that document was written
// («Отмена» signs nothing); «Выгрузить в XML заново» packs the plan as it is. The file the export
// wrote, chosen again, is signed and packed without the question, and every signature packed
// verifies. Once another program writes over it, it is asked about again.
TEST_F(PackageDocumentChoice, AnEarlierExportChosenWithBrowseIsAskedAboutBeforeSigningAndPacking) {
    currentPlan().файл().TextFile = план;
    const QString earlier = выгрузитьСНомером("ЛП-17");
    const QString written = выгрузитьСНомером("ЛП-18");
    ASSERT_NE(earlier, written);
    ASSERT_TRUE(TextFile::readBytes(earlier).value_or(QByteArray()).contains("ЛП-17"));

    выбратьДокументОбзором(earlier);
    QStringList texts = выполнить("keyEDSAll", "package-sign-earlier", {"Отмена"});
    ASSERT_EQ(texts.size(), 1) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[0].startsWith(kНеСовпадает(earlier))) << texts[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(earlier + ".sig"));

    // The file this run wrote, chosen again: only the schema's question, then signed and packed.
    выбратьДокументОбзором(written);
    texts = выполнить("keyEDSAll", {}, {"Да"});
    ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[0].contains(kНеСоответствует)) << texts[0].toStdString();
    EXPECT_TRUE(texts[1].startsWith("Файл \"" + written + "\" подписан.")) << texts[1].toStdString();
    EXPECT_TRUE(signing.подписьВерна(written, written + ".sig"));
    texts = выполнить("keyZIP", {}, {"Да", "Включить подписи"});
    ASSERT_EQ(texts.size(), 3) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[2].startsWith("ZIP-архив сформирован")) << texts[2].toStdString();
    const QString archive = значение("XMLПутьКФайлуZIP");
    EXPECT_EQ(записиАрхиваСПодписями(archive, signing),
              (QStringList{QFileInfo(written).fileName(), QFileInfo(written).fileName() + ".sig"}));

    // The earlier one again: the archive asks, and «Выгрузить в XML заново» packs «ЛП-18».
    выбратьДокументОбзором(earlier);
    texts = выполнить("keyZIP", "package-zip-earlier", {"Выгрузить в XML заново", "Да"});
    ASSERT_EQ(texts.size(), 4) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[0].startsWith(kНеСовпадает(earlier))) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains("перед созданием архива?")) << texts[0].toStdString();
    EXPECT_EQ(texts[1], "problems");
    EXPECT_TRUE(texts[3].startsWith("ZIP-архив сформирован")) << texts[3].toStdString();
    const QString fresh = значение("XMLПутьКФайлу");
    ASSERT_NE(fresh, earlier);
    const QByteArray packed = документАрхива(значение("XMLПутьКФайлуZIP"), fresh);
    EXPECT_TRUE(packed.contains("ЛП-18"));
    EXPECT_FALSE(packed.contains("ЛП-17"));
    EXPECT_EQ(записиАрхиваСПодписями(значение("XMLПутьКФайлуZIP"), signing), QStringList{QFileInfo(fresh).fileName()});

    // The written file's bytes replaced by another program (the earlier document copied over
    // it): the path is the one written, the bytes are not.
    ASSERT_TRUE(QFile::remove(fresh));
    ASSERT_TRUE(QFile::copy(earlier, fresh));
    texts = выполнить("keyEDSMP", {}, {"Отмена"});
    ASSERT_EQ(texts.size(), 1) << texts.join('\n').toStdString();
    EXPECT_TRUE(texts[0].startsWith(kНеСовпадает(fresh))) << texts[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(fresh + ".sig"));
}
