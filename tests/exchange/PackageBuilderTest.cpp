#include <gtest/gtest.h>

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "app/Globals.h"
#include "app/Protocols.h"
#include "exchange/ExchangeLog.h"
#include "exchange/FileSigning.h"
#include "exchange/PackageBuilder.h"
#include "platform/GostCrypto.h"
#include "platform/KeySettings.h"
#include "platform/ProcessRunner.h"
#include "platform/ScriptedPrompter.h"
#include "platform/SecretStore.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "platform/ZipArchive.h"
#include "support/GostKeys.h"
#include "support/QtPrinters.h"

// The package archive: its exact entries read back by Python's zipfile, every signature
// verified by openssl, the archive inside the outer one, and the refusals that write nothing.

namespace {
namespace package_builder_test {

// What Python's zipfile reads of an archive: its names, one a line, after testzip found no
// damage; with `extractTo` the entries are extracted there.
std::optional<QStringList> pythonReads(const QString& archive, const QString& extractTo = {}) {
    const QString script = QStringLiteral(
        "import sys, zipfile\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "assert z.testzip() is None\n"
        "if len(sys.argv) > 2: z.extractall(sys.argv[2])\n"
        "sys.stdout.buffer.write('\\n'.join(z.namelist()).encode('utf-8'))\n");
    QStringList arguments{"-c", script, archive};
    if (!extractTo.isEmpty())
        arguments << extractTo;
    const ProcessResult result = ProcessRunner::run(QStringLiteral("python3"), arguments);
    if (!result.succeeded()) {
        ADD_FAILURE() << result.errorOutput.toStdString();
        return std::nullopt;
    }
    return QString::fromUtf8(result.output).split(u'\n');
}

class PackageBuilder : public ::testing::Test {
protected:
    PackageBuilder() {
        m_secretsInstalled.emplace(m_secrets);
        ЖурналОбмена::общий().сбросить();
        НастройкиКлюча::записать({m_пара.ключ, m_пара.сертификат, {}});
        QDir().mkpath(ПапкаПрограммы() + "/Растры");
        // The document names the table's files, as an export names them.
        m_xml = назвать({"Images/a.pdf", "Images/b.png"});
        m_a = файл("/Растры/a.pdf", QByteArray(5000, 'a'));
        m_b = файл("/docs/b.png", QByteArray(3000, 'b'));
    }
    ~PackageBuilder() override {
        ЖурналОбмена::общий().сбросить();
        m_secretsInstalled.reset();
    }
    // The plan's document naming its attached files by `paths`, as an export names them.
    QString назвать(const QStringList& paths) {
        QByteArray xml = "<MP>план";
        for (const QString& path : paths)
            xml += "<AppliedFile Kind=\"01\" Name=\"" + path.toUtf8() + "\"/>";
        return файл("/План.xml", xml + "</MP>");
    }
    QString файл(const QString& name, const QByteArray& bytes) {
        const QString path = ПапкаПрограммы() + name;
        QDir().mkpath(QFileInfo(path).path());
        ГОСТКлючиТеста::write(path, bytes);
        return path;
    }
    bool opensslVerifies(const QString& file) { return m_keys.подписьВерна(file, file + ".sig", m_пара.сертификат); }
    ПараметрыПакета параметры() const {
        ПараметрыПакета p;
        p.xml = m_xml;
        p.строки = {{"a.pdf", false}, {m_b, false}};
        p.подписи = true;
        p.папкаПрограммы = ПапкаПрограммы();
        return p;
    }

    TemporarySettings m_settings;
    ПамятьСекретов m_secrets;
    std::optional<Service<ХранилищеСекретов>::Scope> m_secretsInstalled;
    ScriptedPrompter m_prompter;
    RecordingStatusSink m_status;
    ГОСТКлючиТеста m_keys;
    ГОСТКлючиТеста::Пара m_пара = m_keys.создать("engineer", "gost2012_256", QStringLiteral("Петров Петр"));
    QString m_xml, m_a, m_b;
};

}  // namespace package_builder_test

using package_builder_test::PackageBuilder;
using package_builder_test::pythonReads;

TEST_F(PackageBuilder, ASignedPlanWithTwoFilesGivesTheExactEntriesAndEverySignatureVerifies) {
    // "Подписать все": the plan's XML and the table's files, with one passphrase-free key.
    const auto поле = [this](const QString& key) { return key == u"XMLПутьКФайлу" ? m_xml : QString(); };
    ASSERT_TRUE(ПодписатьФайлыПлана(4, QString(), поле, [this](bool схема) {
        return схема ? QStringList() : ФайлыТаблицыПакета(параметры().строки, ПапкаПрограммы());
    }));
    EXPECT_TRUE(m_prompter.texts().last().startsWith("Подписано файлов: 3."));

    const ИтогПакета итог = СобратьПакет(параметры());
    ASSERT_TRUE(итог.ошибки.isEmpty()) << итог.ошибки.join('\n').toStdString();
    EXPECT_EQ(итог.архив, ПапкаПрограммы() + "/Архив/План.zip");
    const QStringList entries{"План.xml",        "План.xml.sig",  "Images/a.pdf", "Images/a.pdf.sig",
                              "Images/b.png",    "Images/b.png.sig"};
    EXPECT_EQ(итог.записи, entries);
    const QString out = m_keys.путь("unpacked");
    EXPECT_EQ(pythonReads(итог.архив, out), entries);
    for (const QString& file : {out + "/План.xml", out + "/Images/a.pdf", out + "/Images/b.png"}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(opensslVerifies(file));
    }
    // Deflated at level 9: the repeated bytes shrink.
    EXPECT_LT(QFileInfo(итог.архив).size(), 4000);

    // Replacing asks first: No keeps the archive as it was.
    const QByteArray before = ГОСТКлючиТеста::read(итог.архив);
    ПараметрыПакета p = параметры();
    p.вложПапка = ".";
    p.подписи = false;
    назвать({"a.pdf", "b.png"});
    m_prompter.answer(Answer::No);
    const ИтогПакета declined = СобратьПакет(p);
    EXPECT_TRUE(declined.отменен);
    EXPECT_EQ(m_prompter.texts().last(), "Файл \"" + итог.архив + "\" уже существует. Заменить?");
    EXPECT_EQ(ГОСТКлючиТеста::read(итог.архив), before);
    // Yes: the attachment folder "." puts the files at the root; no signatures unless asked.
    m_prompter.answer(Answer::Yes);
    EXPECT_EQ(СобратьПакет(p).записи, (QStringList{"План.xml", "a.pdf", "b.png"}));
    EXPECT_EQ(pythonReads(итог.архив), (QStringList{"План.xml", "a.pdf", "b.png"}));
}

// The archive holds every file at the path its document names it by, and each path named is
// an entry: for the folder field empty, a single point, a folder of its own and the scheme's
// package; a document written with another folder, or naming a file the table lacks, or not
// naming a file of the table, is refused by name, with nothing written.
TEST_F(PackageBuilder, TheArchiveHoldsEveryPathTheDocumentNamesAndOnlyThose) {
    const QString a = ПапкаПрограммы() + "/Растры/a.pdf";
    const struct {
        const char* name;
        const char* folder;
        QStringList named;
        QStringList entries;  // written: the archive's entries
        QStringList refusals;  // refused: the starts of its lines
        bool scheme = false;
    } cases[] = {
        {"empty field", "", {"Images/a.pdf", "Images/b.png"}, {"План.xml", "Images/a.pdf", "Images/b.png"}, {}},
        {"point", ".", {"a.pdf", "b.png"}, {"План.xml", "a.pdf", "b.png"}, {}},
        {"own folder", " Папка ", {"Папка/a.pdf", "Папка/b.png"}, {"План.xml", "Папка/a.pdf", "Папка/b.png"}, {}},
        {"point, relative path", ".", {"Приложения/a.pdf", "b.png"}, {"План.xml", "Приложения/a.pdf", "b.png"}, {}},
        {"scheme", "Схемы", {"Схемы/a.pdf", "Схемы/b.png"}, {"План.xml", "Схемы/a.pdf", "Схемы/b.png"}, {}, true},
        {"written with a point, field emptied since", "", {"a.pdf", "b.png"}, {},
         {"В документе указан файл \"a.pdf\", которого нет в архиве. Приложенные файлы кладутся в папку «Images»",
          "В документе указан файл \"b.png\", которого нет в архиве.",
          "Файл \"" + a + "\" попадает в архив как \"Images/a.pdf\", но электронный документ его не называет",
          "Файл \"" + m_b + "\" попадает в архив как \"Images/b.png\""}},
        {"a path the archive lacks", "", {"Images/a.pdf", "Images/b.png", "Images/нет.pdf"}, {},
         {"В документе указан файл \"Images/нет.pdf\", которого нет в архиве."}},
        {"a file the document does not name", "", {"Images/a.pdf"}, {},
         {"Файл \"" + m_b + "\" попадает в архив как \"Images/b.png\", но электронный документ его не называет: "
          "уберите его строку из таблицы «Файлы, прилагаемые к электронному документу» закладки «XML»"}},
        {"the scheme's, another folder", "", {"Схемы/a.pdf", "Схемы/b.png"}, {},
         {"В документе указан файл \"Схемы/a.pdf\", которого нет в архиве.", "В документе указан файл \"Схемы/b.png\"",
          "Файл \"" + a + "\" попадает в архив как \"Images/a.pdf\", но электронный документ его не называет: "
          "уберите его строку из таблицы «Файлы, прилагаемые к схеме»",
          "Файл \"" + m_b + "\" попадает в архив как \"Images/b.png\""},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ПапкаПрограммы() + "/Архив/План.zip");
        назвать(c.named);
        ПараметрыПакета p = параметры();
        p.подписи = false;
        p.вложПапка = QString::fromUtf8(c.folder);
        p.схема = c.scheme;
        const ИтогПакета итог = СобратьПакет(p);
        if (c.refusals.isEmpty()) {
            ASSERT_TRUE(итог.ошибки.isEmpty()) << итог.ошибки.join('\n').toStdString();
            EXPECT_EQ(итог.записи, c.entries);
            EXPECT_EQ(pythonReads(итог.архив), c.entries);
            continue;
        }
        EXPECT_TRUE(итог.архив.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(ПапкаПрограммы() + "/Архив/План.zip"));
        EXPECT_EQ(итог.ошибки.size(), c.refusals.size()) << итог.ошибки.join('\n').toStdString();
        for (const QString& line : c.refusals)
            EXPECT_TRUE(std::any_of(итог.ошибки.begin(), итог.ошибки.end(),
                                    [&](const QString& error) { return error.startsWith(line); }))
                << line.toStdString() << "\n" << итог.ошибки.join('\n').toStdString();
    }
    // Through the command: the message names the path, the status line that no archive was made.
    назвать({"Images/a.pdf", "Images/нет.pdf"});
    const auto поле = [this](const QString& key) {
        return key == u"XMLПутьКФайлу" ? m_xml : key == u"XMLПодписьВключать" ? QStringLiteral("0") : QString();
    };
    m_prompter.clear();
    EXPECT_FALSE(АрхивироватьXML(false, поле, {{"a.pdf", false}}, {}, "/планы/1.vmr", {}));
    ASSERT_FALSE(m_prompter.shown().isEmpty());
    EXPECT_TRUE(m_prompter.shown().last().text.contains("В документе указан файл \"Images/нет.pdf\", которого нет в архиве."))
        << m_prompter.shown().last().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ПапкаПрограммы() + "/Архив/План.zip"));
}

// Without the GOST module (OpenSSL looks for engines in an empty folder) the signatures beside
// the files cannot be checked: the archive is made with them all the same, and the outcome says
// they were not checked and why. Runs in a child process, since an engine once loaded stays.
TEST(PackageWithoutGost, SignaturesThatCannotBeCheckedArePackedAndSaidSo) {
    if (qEnvironmentVariableIsSet("TESSERA_PACKAGE_CHILD")) {
        ScriptedPrompter prompter;
        const auto файл = [](const QString& name, const QByteArray& bytes) {
            const QString path = ПапкаПрограммы() + name;
            QDir().mkpath(QFileInfo(path).path());
            ГОСТКлючиТеста::write(path, bytes);
            return path;
        };
        ПараметрыПакета p;
        p.xml = файл("/Без модуля.xml", "<MP><AppliedFile Kind=\"01\" Name=\"Images/c.pdf\"/></MP>");
        файл("/Без модуля.xml.sig", "signed elsewhere");
        const QString c = файл("/Растры/c.pdf", "%PDF-1.4\n");
        файл("/Растры/c.pdf.sig", "signed elsewhere");
        p.строки = {{c, false}};
        p.подписи = true;
        p.папкаПрограммы = ПапкаПрограммы();
        const ИтогПакета итог = СобратьПакет(p);
        EXPECT_TRUE(итог.ошибки.isEmpty()) << итог.ошибки.join('\n').toStdString();
        EXPECT_EQ(итог.записи, (QStringList{"Без модуля.xml", "Без модуля.xml.sig", "Images/c.pdf", "Images/c.pdf.sig"}));
        EXPECT_EQ(итог.подписиНеПроверены, "Подписи в архиве не проверены: " + НетМодуляГОСТ);
        return;
    }
    QTemporaryDir empty;
    ProcessRunner::Options options;
    options.environment = {{"OPENSSL_ENGINES", empty.path()}, {"TESSERA_PACKAGE_CHILD", "1"}};
    const ProcessResult child = ProcessRunner::run(
        QCoreApplication::applicationFilePath(),
        {"--gtest_filter=PackageWithoutGost.SignaturesThatCannotBeCheckedArePackedAndSaidSo"}, options);
    EXPECT_TRUE(child.succeeded()) << child.output.toStdString();
    EXPECT_TRUE(child.output.contains("[  PASSED  ] 1 test")) << child.output.toStdString();
}

TEST_F(PackageBuilder, ZipInZipCarriesThePlansArchiveTheStatementAndItsFiles) {
    const QString statement = файл("/Заявление.xml", "<StatementGKN/>");
    const QString st = файл("/docs/паспорт.pdf", "passport");
    ПараметрыПакета p = параметры();
    p.подписи = false;
    p.зипВЗип = true;
    p.заявление = statement;
    p.строки << СтрокаПакета{st, true};
    p.вложПапка = "Docs";
    p.папкаАрхива = m_keys.путь("out");
    назвать({"Docs/a.pdf", "Docs/b.png"});
    const ИтогПакета итог = СобратьПакет(p);
    ASSERT_TRUE(итог.ошибки.isEmpty()) << итог.ошибки.join('\n').toStdString();
    EXPECT_EQ(pythonReads(итог.архив, m_keys.путь("outer")),
              (QStringList{"План.zip", "паспорт.pdf", "Заявление.xml"}));
    EXPECT_EQ(pythonReads(m_keys.путь("outer") + "/План.zip"),
              (QStringList{"План.xml", "Docs/a.pdf", "Docs/b.png"}));
    // Off: the statement's row goes with the plan's files, and the statement stays out.
    p.зипВЗип = false;
    m_prompter.answer(Answer::Yes);
    EXPECT_EQ(СобратьПакет(p).записи, (QStringList{"План.xml", "Docs/a.pdf", "Docs/b.png", "Docs/паспорт.pdf"}));
}

TEST_F(PackageBuilder, LargeFilesDeflatedOnSeveralThreadsComeBackByteExactInTheTablesOrder) {
    // Scanned drawings of 1.5 MB (white with lines and a noisy pixel now and then: they shrink),
    // more of them than threads, a compressed scan that does not shrink, and a small file.
    QRandomGenerator random(69);
    ПараметрыПакета p = параметры();
    p.подписи = false;
    p.строки.clear();
    QStringList entries{"План.xml"};
    QList<QByteArray> contents{ГОСТКлючиТеста::read(m_xml)};
    for (int i = 1; i <= 10; ++i) {
        QByteArray bytes(1536 * 1024 + i, '\xff');
        for (qsizetype b = 0; b < bytes.size(); b += 1 + random.bounded(80))
            bytes[b] = b % 3 ? char(random.bounded(256)) : '\0';
        const QString name = QStringLiteral("лист %1.bmp").arg(i);
        файл("/Растры/" + name, bytes);
        p.строки.append({name, false});
        entries << "Images/" + name;
        contents << bytes;
    }
    QByteArray scan(700 * 1024, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32*>(scan.data()), scan.size() / 4);
    файл("/Растры/скан.jpg", scan);
    p.строки.append({"скан.jpg", false});
    p.строки.append({m_b, false});
    entries << "Images/скан.jpg" << "Images/b.png";
    назвать(entries.mid(1));
    contents[0] = ГОСТКлючиТеста::read(m_xml);
    contents << scan << ГОСТКлючиТеста::read(m_b);

    const ИтогПакета итог = СобратьПакет(p);
    ASSERT_TRUE(итог.ошибки.isEmpty()) << итог.ошибки.join('\n').toStdString();
    EXPECT_EQ(итог.записи, entries);
    const QString out = m_keys.путь("unpacked");
    EXPECT_EQ(pythonReads(итог.архив, out), entries);
    QString error;
    const std::unique_ptr<ZipArchive> archive = ZipArchive::open(итог.архив, &error);
    ASSERT_TRUE(archive) << error.toStdString();
    EXPECT_EQ(archive->entries(), entries);
    for (int i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(entries[i].toStdString());
        EXPECT_TRUE(ГОСТКлючиТеста::read(out + u'/' + entries[i]) == contents[i]);
        EXPECT_TRUE(archive->read(entries[i], 64 << 20) == contents[i]);
    }
    EXPECT_FALSE(archive->isStored("Images/лист 1.bmp"));
    EXPECT_FALSE(archive->isStored("Images/b.png"));
    EXPECT_TRUE(archive->isStored("Images/скан.jpg"));
    // The drawings shrink to less than a third; the scan is kept as it is.
    EXPECT_LT(QFileInfo(итог.архив).size(), scan.size() + 10 * 1536 * 1024 / 3);
}

TEST_F(PackageBuilder, AMissingOrDoubledOrIrregularFileStopsThePackageWithItsProtocolLine) {
    const QString dup = файл("/other/a.pdf", "another a");
    QDir().mkpath(ПапкаПрограммы() + "/folder/inner");
    файл("/folder/1.txt", "1");
    файл("/folder/2.txt", "2");
    QFile::link(m_b, ПапкаПрограммы() + "/link.png");
    struct Case {
        const char* name;
        QList<СтрокаПакета> rows;
        QString line;
    } cases[] = {
        {"missing", {{"нет.pdf", false}},
         "Файл \"" + ПапкаПрограммы() +
             "/Растры/нет.pdf\" не найден. Положите файл на место или, если он больше не нужен, очистите его строку "
             "в таблице «Файлы, прилагаемые к электронному документу» закладки «XML»."},
        {"one name twice", {{"a.pdf", false}, {dup, false}},
         "Файлы \"" + m_a + "\" и \"" + dup + "\" попадают в архив под одним именем \"Images/a.pdf\". Оставьте в таблице «Файлы, прилагаемые к "
             "электронному документу» закладки «XML» только один из них (или переименуйте другой)."},
        {"link", {{ПапкаПрограммы() + "/link.png", false}},
         "\"" + ПапкаПрограммы() + "/link.png\" не является обычным файлом."},
        {"unsigned", {{"a.pdf", false}},
         "Файл \"" + m_xml + "\" еще не подписан: нажмите «Подписать все» и снова создайте архив."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ПараметрыПакета p = параметры();
        p.строки = c.rows;
        p.подписи = QString(c.name) == "unsigned";
        const ИтогПакета итог = СобратьПакет(p);
        EXPECT_TRUE(итог.архив.isEmpty());
        EXPECT_TRUE(итог.ошибки.contains(c.line)) << итог.ошибки.join('\n').toStdString();
        EXPECT_FALSE(QFileInfo::exists(ПапкаПрограммы() + "/Архив/План.zip"));
    }
    // A folder row gives its regular files; "|" joins two references; a Windows path that is not
    // there falls back to its bare name under "Растры".
    EXPECT_EQ(ФайлыСсылки(ПапкаПрограммы() + "/folder|C:\\Docs\\a.pdf", ПапкаПрограммы()),
              (QStringList{ПапкаПрограммы() + "/folder/1.txt", ПапкаПрограммы() + "/folder/2.txt", m_a}));

    // The command: the protocol names the missing file and no archive is written; the field
    // keeps its value.
    назвать({"Images/a.pdf"});
    QString zipField = "прежний";
    const auto поле = [this](const QString& key) {
        return key == u"XMLПутьКФайлу" ? m_xml : key == u"XMLПодписьВключать" ? QStringLiteral("0") : QString();
    };
    const auto записать = [&zipField](const QString& key, const QString& value) {
        if (key == u"XMLПутьКФайлуZIP")
            zipField = value;
    };
    // No document formed yet (plan and scheme): the message says how to form it, nothing is
    // written.
    for (const bool scheme : {false, true}) {
        EXPECT_FALSE(АрхивироватьXML(scheme, [](const QString&) { return QString(); }, {}, записать, "/планы/1.vmr", {}));
        EXPECT_EQ(m_prompter.texts().last(), ДокументНеСформирован(scheme ? 5 : 1));
        EXPECT_TRUE(m_prompter.texts().last().contains(scheme ? "\"Выгрузить в XML схему ЗУ на КПТ...\""
                                                              : "\"Выгрузить в XML межевой план...\""));
        EXPECT_EQ(zipField, "прежний");
    }
    EXPECT_FALSE(АрхивироватьXML(false, поле, {{"нет.pdf", false}}, записать, "/планы/1.vmr", {}));
    const auto protocol = TextFile::readAll(ФайлПротокола(5));
    ASSERT_TRUE(protocol);
    EXPECT_TRUE(protocol->contains("Ошибка: 1. Файл \"" + ПапкаПрограммы() +
                                   "/Растры/нет.pdf\" не найден. Положите файл на место или, если он больше не "
                                   "нужен, очистите его строку в таблице «Файлы, прилагаемые к электронному "
                                   "документу» закладки «XML».\r\n"))
        << protocol->toStdString();
    // Every line of the protocol ends with one full stop, or a colon.
    EXPECT_FALSE(protocol->contains("..")) << protocol->toStdString();
    EXPECT_EQ(m_prompter.shown().last().icon, MessageIcon::Critical);
    EXPECT_EQ(zipField, "прежний");

    // Written: the field and the plan's record in the exchange log name the archive, the record
    // with the plan file's last change.
    const QString plan = файл("/Планы/1.vmr", "план");
    const QDateTime planChanged(QDate(2026, 3, 4), QTime(5, 6, 7));
    {
        QFile file(plan);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(planChanged, QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(АрхивироватьXML(false, поле, {{"a.pdf", false}}, записать, plan, {}));
    EXPECT_EQ(zipField, ПапкаПрограммы() + "/Архив/План.zip");
    ЖурналОбмена::общий().сбросить();
    ASSERT_TRUE(ЖурналОбмена::общий().ЖурналОбменаЗагружен());
    const pugi::xml_node record = ЖурналОбмена::общий().документ()->document_element().child("vmrfiles");
    EXPECT_EQ(QString::fromUtf8(record.attribute("path").value()), plan);
    EXPECT_STREQ(record.attribute("date_change").value(), "04.03.2026 05:06:07");
    EXPECT_EQ(QString::fromUtf8(record.child("file").text().get()), zipField);
    const auto written = TextFile::readAll(ФайлПротокола(5));
    ASSERT_TRUE(written);
    // The archive's entries are listed as what was done, not counted as warnings.
    EXPECT_TRUE(written->contains("Файлы архива \"" + zipField + "\":\r\n1. План.xml\r\n2. Images/a.pdf\r\n"))
        << written->toStdString();
    EXPECT_FALSE(written->contains("Предупреждение")) << written->toStdString();
    // The protocol is headed by the archive it forms, not by the document.
    EXPECT_TRUE(written->contains("Протокол формирования ZIP-архива \"План.zip\"")) << written->toStdString();
    EXPECT_FALSE(written->contains("ZIP-архива \"План.xml\"")) << written->toStdString();
    EXPECT_FALSE(written->contains("..")) << written->toStdString();

    // Made with a document that does not match the plan, by the user's choice: the message says
    // so under a warning icon, the protocol keeps the choice, the log's record marks the package;
    // made again without it, the mark goes.
    const QString choice =
        QStringLiteral("Электронный документ \"План.xml\" не совпадает с межевым планом; выбрано «Продолжить с прежним документом»");
    const auto mark = [] {
        ЖурналОбмена::общий().сбросить();
        EXPECT_TRUE(ЖурналОбмена::общий().ЖурналОбменаЗагружен());
        return QString::fromUtf8(
            ЖурналОбмена::общий().документ()->document_element().child("vmrfiles").child("file").attribute("warning").value());
    };
    QFile::remove(zipField);
    EXPECT_TRUE(АрхивироватьXML(false, поле, {{"a.pdf", false}}, записать, plan, {}, {}, {}, {}, choice));
    EXPECT_TRUE(m_prompter.shown().last().text.startsWith("ZIP-архив сформирован с документом, который не совпадает с "
                                                          "планом: \"" + zipField + "\".\r\n" + choice + ".\r\n"))
        << m_prompter.shown().last().text.toStdString();
    EXPECT_EQ(m_prompter.shown().last().icon, MessageIcon::Warning);
    EXPECT_TRUE(TextFile::readAll(ФайлПротокола(5)).value_or(QString()).contains(choice + "."));
    EXPECT_EQ(mark(), choice + ".");
    QFile::remove(zipField);
    EXPECT_TRUE(АрхивироватьXML(false, поле, {{"a.pdf", false}}, записать, plan, {}));
    EXPECT_EQ(m_prompter.shown().last().icon, MessageIcon::Information);
    EXPECT_EQ(mark(), "");

    // A file the document names that is neither in the table nor on disk: refused, the file
    // named, no archive.
    QFile::remove(zipField);
    zipField = "прежний";
    const QString missing = ПапкаПрограммы() + "/Растры/Чертеж-нет.pdf";
    EXPECT_FALSE(АрхивироватьXML(false, поле, {{"a.pdf", false}}, записать, "/планы/1.vmr", {}, {missing}));
    EXPECT_TRUE(m_prompter.texts().last().contains("Файл \"" + missing + "\" назван в электронном документе"))
        << m_prompter.texts().last().toStdString();
    EXPECT_FALSE(QFileInfo::exists(ПапкаПрограммы() + "/Архив/План.zip"));
    EXPECT_EQ(zipField, "прежний");
}

TEST_F(PackageBuilder, AnAttachmentFolderThatClimbsOrIsAbsoluteWritesNothingAndSaysWhy) {
    // «Имя вложенной папки в ZIP-архиве» as a user may type it: each one would give entries
    // outside the archive's folder or absolute ones.
    const char* bad[] = {"..\\Images", "../x", "Images/../../x", "/home/инженер/Images", "C:\\Images", "C:Images",
                         "Images\\Sub", ".."};
    const auto поле = [this](const char* folder) {
        return [this, folder](const QString& key) {
            return key == u"XMLПутьКФайлу"        ? m_xml
                   : key == u"XMLВложПапка"       ? QString::fromUtf8(folder)
                   : key == u"XMLПодписьВключать" ? QStringLiteral("0")
                                                   : QString();
        };
    };
    for (const char* folder : bad) {
        SCOPED_TRACE(folder);
        ПараметрыПакета p = параметры();
        p.подписи = false;
        p.вложПапка = QString::fromUtf8(folder);
        const ИтогПакета итог = СобратьПакет(p);
        EXPECT_TRUE(итог.архив.isEmpty());
        ASSERT_EQ(итог.ошибки.size(), 1);
        EXPECT_EQ(итог.ошибки[0], QStringLiteral("Недопустимое имя вложенной папки в ZIP-архиве \"%1\": %2. Укажите имя "
                                                 "папки внутри архива, например Images.")
                                      .arg(QString::fromUtf8(folder), ZipWriter::nameFault(QString::fromUtf8(folder))));
        EXPECT_FALSE(ZipWriter::nameFault(QString::fromUtf8(folder)).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(ПапкаПрограммы() + "/Архив/План.zip"));
        // Through the command: a protocol line, a message, nothing written, not "formed".
        m_prompter.clear();
        QString zipField = "прежний";
        EXPECT_FALSE(АрхивироватьXML(false, поле(folder), {{"a.pdf", false}},
                                    [&zipField](const QString& key, const QString& value) {
                                        if (key == u"XMLПутьКФайлуZIP")
                                            zipField = value;
                                    },
                                    "/планы/1.vmr", {}));
        EXPECT_EQ(zipField, "прежний");
        EXPECT_FALSE(QFileInfo::exists(ПапкаПрограммы() + "/Архив/План.zip"));
        ASSERT_FALSE(m_prompter.shown().isEmpty());
        EXPECT_EQ(m_prompter.shown().last().icon, MessageIcon::Critical);
        EXPECT_TRUE(m_prompter.shown().last().text.startsWith("ZIP-архив не сформирован:"));
        const auto protocol = TextFile::readAll(ФайлПротокола(5));
        ASSERT_TRUE(protocol);
        EXPECT_TRUE(protocol->contains("Недопустимое имя вложенной папки")) << protocol->toStdString();
    }
    // A folder inside the archive, with a trailing "/", is taken; a folder row leaves its
    // hidden files out.
    файл("/folder/1.txt", "1");
    файл("/folder/.~lock.1.txt#", "lock");
    файл("/folder/.directory", "desktop");
    ПараметрыПакета p = параметры();
    p.подписи = false;
    p.вложПапка = "Docs/Сканы/";
    p.строки = {{ПапкаПрограммы() + "/folder", false}};
    назвать({"Docs/Сканы/1.txt"});
    const ИтогПакета итог = СобратьПакет(p);
    ASSERT_TRUE(итог.ошибки.isEmpty()) << итог.ошибки.join('\n').toStdString();
    EXPECT_EQ(итог.записи, (QStringList{"План.xml", "Docs/Сканы/1.txt"}));
    EXPECT_EQ(pythonReads(итог.архив), итог.записи);
}

// One rule for every entry's name, the folder field's, a folder row's files' and a file row's:
// a name the rule refuses stops the command with the file named in the protocol and the
// message, and nothing is written; two dots inside a word are fine.
TEST_F(PackageBuilder, EveryEntryNameFollowsOneRuleThroughTheCommand) {
    const struct {
        const char* folderField;  // «Имя вложенной папки в ZIP-архиве»
        const char* file;         // a file of the folder row ("" none)
        const char* fault;        // what the refusal says ("" written)
        bool fileRow = false;     // the file is a row of its own, not found through its folder
    } cases[] = {
        {"", "a\\..\\..\\evil.pdf", "в нем есть знак \"\\\""},
        {"", "C:x.pdf", "в нем есть знак \":\""},
        {"", "x|y?.pdf", "в нем есть знак \"|\""},
        {"", "tab\there.pdf", "в нем есть управляющий знак"},
        {"", "end.", "часть \"end.\" оканчивается точкой или пробелом"},
        {"", " пробел.pdf", "часть \" пробел.pdf\" начинается с пробела"},
        {"", "Чертеж\u202Efdp.exe", "в нем есть знак, меняющий направление письма (\\u202E)"},
        {"", "nul.pdf", "\"nul.pdf\" - имя устройства в Windows"},
        {"", "CONIN$.pdf", "\"CONIN$.pdf\" - имя устройства в Windows"},
        {"", "conout$", "\"conout$\" - имя устройства в Windows"},
        {"", "COM¹.pdf", "\"COM¹.pdf\" - имя устройства в Windows"},
        {"", "lpt³.txt", "\"lpt³.txt\" - имя устройства в Windows"},
        {"", "com10.pdf", ""},
        {"a//b", "", "в нем есть пустая часть пути (\"//\")"},
        {"./x", "", "в нем есть часть пути \".\""},
        {"Images/../x", "", "в нем есть часть пути \"..\""},
        {"", "что?.pdf", "в нем есть знак \"?\"", true},
        {"", "a..b.pdf", ""},
        {"", "a..b.pdf", "", true},
        {"Images..old", "Скан 1.pdf", ""},
        {"Docs/Сканы/", "отчет..2024.pdf", ""},
    };
    const QString rowFolder = ПапкаПрограммы() + "/row";
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf8(c.file).toStdString() + " in " + c.folderField);
        QDir(rowFolder).removeRecursively();
        QFile::remove(ПапкаПрограммы() + "/Архив/План.zip");
        const QString file = *c.file ? файл("/row/" + QString::fromUtf8(c.file), "bytes") : QString();
        QString named = QString::fromUtf8(c.folderField);
        if (named.isEmpty())
            named = "Images";
        while (named.endsWith('/'))
            named.chop(1);
        назвать({named + "/a.pdf", named + "/" + QString::fromUtf8(c.file)});
        QList<СтрокаПакета> rows{{"a.pdf", false}};
        if (!file.isEmpty())
            rows.append({c.fileRow ? file : rowFolder, false});
        const auto поле = [this, &c](const QString& key) {
            return key == u"XMLПутьКФайлу"        ? m_xml
                   : key == u"XMLВложПапка"       ? QString::fromUtf8(c.folderField)
                   : key == u"XMLПодписьВключать" ? QStringLiteral("0")
                                                   : QString();
        };
        m_prompter.clear();
        const bool written = АрхивироватьXML(false, поле, rows, {}, "/планы/1.vmr", {});
        const auto protocol = TextFile::readAll(ФайлПротокола(5));
        ASSERT_TRUE(protocol);
        ASSERT_FALSE(m_prompter.shown().isEmpty());
        const QString message = m_prompter.shown().last().text;
        if (*c.fault) {
            EXPECT_FALSE(written);
            EXPECT_FALSE(QFileInfo::exists(ПапкаПрограммы() + "/Архив/План.zip"));
            const QString fault = QString::fromUtf8(c.fault);
            EXPECT_TRUE(message.contains(fault)) << message.toStdString();
            // The protocol is Windows-1251, which holds neither superscript: they stand there as "<U+XXXX>".
            const auto вПротоколе = [](QString text) {
                return text.replace(QStringLiteral("¹"), QStringLiteral("<U+00B9>"))
                    .replace(QStringLiteral("³"), QStringLiteral("<U+00B3>"));
            };
            EXPECT_TRUE(protocol->contains(вПротоколе(fault))) << protocol->toStdString();
            if (!file.isEmpty()) {
                const QString shown = ZipWriter::shownName(file);
                EXPECT_TRUE(message.contains("Файл \"" + shown + "\" не может войти в архив")) << message.toStdString();
                EXPECT_TRUE(protocol->contains("Файл \"" + вПротоколе(shown) + "\"")) << protocol->toStdString();
            }
            continue;
        }
        ASSERT_TRUE(written) << message.toStdString();
        QString folder = QString::fromUtf8(c.folderField);
        if (folder.isEmpty())
            folder = "Images";
        while (folder.endsWith('/'))
            folder.chop(1);
        const QStringList entries{"План.xml", folder + "/a.pdf", folder + "/" + QString::fromUtf8(c.file)};
        EXPECT_EQ(pythonReads(ПапкаПрограммы() + "/Архив/План.zip"), entries);
        const auto archive = ZipArchive::open(ПапкаПрограммы() + "/Архив/План.zip");
        ASSERT_TRUE(archive);
        for (const QString& entry : entries)
            EXPECT_TRUE(archive->isSafe(entry)) << entry.toStdString();
        EXPECT_EQ(archive->read(entries.last(), 100), QByteArray("bytes"));
    }
}

TEST(ZipArchiveNames, TheReaderRefusesClimbingAbsoluteAndLinkedEntries) {
    for (const char* name : {"../a", "a/../../b", "/etc/passwd", "\\x", "C:/x", ""})
        EXPECT_FALSE(ZipArchive::isSafeName(QString::fromUtf8(name))) << name;
    for (const char* name : {"a.pdf", "Images/a.pdf", "a..b"})
        EXPECT_TRUE(ZipArchive::isSafeName(QString::fromUtf8(name))) << name;
    // A symbolic link stored by Info-ZIP's "zip -y" is listed, never read.
    QTemporaryDir dir;
    QFile::link("/etc/hostname", dir.filePath("l"));
    const ProcessResult made = ProcessRunner::run(
        QStringLiteral("python3"),
        {"-c",
         "import sys, zipfile\n"
         "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
         "i = zipfile.ZipInfo('l'); i.create_system = 3; i.external_attr = (0o120777 << 16)\n"
         "z.writestr(i, '/etc/hostname')\n"
         "z.writestr('../up', 'x')\n"
         "z.writestr('ok', 'fine')\n"
         "z.close()\n",
         dir.filePath("t.zip")});
    ASSERT_TRUE(made.succeeded()) << made.errorOutput.toStdString();
    const auto archive = ZipArchive::open(dir.filePath("t.zip"));
    ASSERT_TRUE(archive);
    QString error;
    EXPECT_FALSE(archive->read("l", 1000, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(archive->read("../up", 1000));
    EXPECT_EQ(archive->read("ok", 1000), QByteArray("fine"));
}

}  // namespace

// The scheme's package refused for its folder field, or asking about the signatures its box
// leaves out: the words name the scheme's own field and box on «Содержание», never the plan's on
// «XML»; the plan's name its own.
TEST_F(PackageBuilder, TheSchemesRefusalsNameTheSchemesOwnFieldAndBox) {
    const QString scheme = файл("/Схема.xml", "<SchemaParcels><AppliedFile Name=\"Images/a.pdf\"/></SchemaParcels>");
    файл("/Растры/a.pdf.sig", "signed");
    const struct {
        bool схема;
        const char* field;  // the folder field's words
        const char* box;    // the signature box's words
    } cases[] = {
        {true, "«Имя вложенной папки в ZIP-архиве схемы на КПТ» закладки «Содержание»",
         "Флажок «Включать файлы электронной подписи в ZIP-архив схемы на КПТ» закладки «Содержание» снят"},
        {false, "Недопустимое имя вложенной папки в ZIP-архиве \"../Сканы\"",
         "Флажок «Включать в ZIP-архив файлы электронной подписи» закладки «XML» снят"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.схема ? "scheme" : "plan");
        const auto поле = [&](const char* folder) {
            return [&c, folder, scheme, this](const QString& key) {
                const QString suffix = c.схема ? QStringLiteral("КПТ") : QString();
                return key == "XMLПутьКФайлу" + suffix  ? (c.схема ? scheme : m_xml)
                       : key == "XMLВложПапка" + suffix ? QString::fromUtf8(folder)
                       : key == "XMLПодписьВключать" + suffix ? QStringLiteral("0")
                                                               : QString();
            };
        };
        // The folder field the archive refuses.
        m_prompter.clear();
        EXPECT_FALSE(АрхивироватьXML(c.схема, поле("../Сканы"), {{"a.pdf", false}}, {}, "/планы/1.vmr", {}));
        ASSERT_FALSE(m_prompter.shown().isEmpty());
        const QString refusal = m_prompter.shown().last().text;
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.field))) << refusal.toStdString();
        if (c.схема) {
            EXPECT_FALSE(refusal.contains("«XML»")) << refusal.toStdString();
        }
        // Signatures beside the files, the box unticked: «Отмена» at the question.
        m_prompter.clear();
        m_prompter.press("Отмена");
        EXPECT_FALSE(АрхивироватьXML(c.схема, поле(""), {{"a.pdf", false}}, {}, "/планы/1.vmr", {}));
        ASSERT_EQ(m_prompter.shown().size(), 1);
        const QString question = m_prompter.shown()[0].text;
        EXPECT_TRUE(question.contains(QString::fromUtf8(c.box))) << question.toStdString();
        if (c.схема) {
            EXPECT_FALSE(question.contains("«XML»")) << question.toStdString();
        }
    }
}
