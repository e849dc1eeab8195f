// The byte-level reading of the extract scan against libxml2's reader: the same scan on the
// registry's samples and on every form of XML it reads, a refusal (and libxml2's own answer)
// on everything else.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include "SmallExtractText.h"
#include "extractimport/scan/ExtractScan.h"
#include "support/QtPrinters.h"

namespace extract_byte_scan_test {
namespace {

QString диапазон(const ДиапазонБайт& d) { return QStringLiteral("[%1,%2)").arg(d.начало).arg(d.конец); }

// Everything the scan holds, one item a line, for a readable comparison.
QString опись(const СканИзвлечения& s) {
    QStringList out;
    out << QStringLiteral("прочитан %1 ошибка %2").arg(s.прочитан).arg(s.ошибка.message())
        << QStringLiteral("корень %1 версия %2 %3").arg(s.корень).arg(s.естьВерсияКорня).arg(s.версияКорня)
        << QStringLiteral("eDocument %1 %2 %3").arg(s.естьEDocument).arg(s.естьВерсияEDocument).arg(s.версияEDocument)
        << QStringLiteral("помещение %1").arg(s.естьПомещение)
        << QStringLiteral("кварталы [%1] [%2] [%3]").arg(s.номерКварталаСтарый, s.номерКвартала, s.номерКварталаСтрочный);
    const std::pair<const char*, const std::vector<ОбъектИзвлечения>*> списки[] = {
        {"участок", &s.участки}, {"потомок", &s.потомки}, {"земельный", &s.земельные}, {"образуемый", &s.образуемые}};
    for (const auto& [имя, список] : списки)
        for (const ОбъектИзвлечения& о : *список)
            out << QStringLiteral("%1 [%2] %3 %4 г%5 ч%6 чк%7 с%8 ск%9 е%10")
                       .arg(QString::fromUtf8(имя), о.номер)
                       .arg(о.естьНомер)
                       .arg(диапазон(о.диапазон))
                       .arg(о.геометрия)
                       .arg(о.естьЧасти)
                       .arg(о.частиСКоординатами)
                       .arg(о.естьСоставЕЗП)
                       .arg(о.записиСКоординатами)
                       .arg(о.ЕЗП);
    for (const ЭлементОКС& э : s.элементыОКС)
        out << QStringLiteral("ОКС [%1] %2 %3").arg(э.номер, диапазон(э.объект), диапазон(э.элемент));
    for (const ЭлементДокумента& э : s.документные)
        out << QStringLiteral("документный %1 %2 %3 %4").arg(э.имя, э.родитель, э.предок, диапазон(э.диапазон));
    for (const QString& р : s.родителиПотомков)
        out << QStringLiteral("родитель потомка %1").arg(р);
    return out.join(u'\n');
}

// The scan of `bytes` both ways; `побайтно` tells whether the byte-level reading took it.
QString обаПути(const QByteArray& bytes, bool& побайтно, QString& полный) {
    const auto быстрый = ИсточникИзвлечения::изБайт(bytes);
    побайтно = быстрый->побайтно();
    полный = опись(ИсточникИзвлечения::изБайт(bytes, ЧтениеСкана::ТолькоLibxml)->скан());
    return опись(быстрый->скан());
}

// The scan of `bytes` written to a file, read through a window of `окно` bytes, against
// libxml2's scan of the same file.
QString черезОкно(const QByteArray& bytes, qint64 окно, bool& побайтно, QString& полный) {
    QTemporaryDir dir;
    const QString path = dir.filePath("извлечение.xml");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return "not written";
    file.close();
    const auto быстрый = ИсточникИзвлечения::изФайла(path, ЧтениеСкана::Побайтно, окно);
    побайтно = быстрый->побайтно();
    полный = опись(ИсточникИзвлечения::изФайла(path, ЧтениеСкана::ТолькоLibxml)->скан());
    return опись(быстрый->скан());
}

// The small plan of territory with a prolog of every kind, a root version and a derived parcel.
QByteArray основаТекста() {
    QByteArray text = МалыйПланТерритории;
    text.replace("encoding=\"utf-8\"?>", "encoding=\"utf-8\" standalone=\"yes\"?>\n"
                 "<?xml-stylesheet type=\"text/xsl\" href=\"x.xsl\"?>\n<!-- a comment -->");
    text.replace("<KPT xmlns:ns3=\"urn:x\">", "<KPT xmlns:ns3=\"urn:x\" Version=\"10\">");
    text.replace("CadastralNumber=\"x\"/>", "CadastralNumber=\"x\"/>\n<OffspringParcel CadastralNumber=\"47:20:1:9\"/>");
    text.replace(">п<", ">пункт<");
    return text;
}
const QByteArray основа = основаТекста();

}  // namespace
}  // namespace extract_byte_scan_test

TEST(ExtractByteScan, TheRegistrySamplesScanAsLibxml2ScansThem) {
    using namespace extract_byte_scan_test;
    const QDir samples(QString::fromUtf8(TESSERA_SHARED_DIR) + "/registry/samples");
    const QStringList files = samples.entryList({"*.xml"}, QDir::Files);
    if (files.isEmpty())
        GTEST_SKIP() << "the registry samples are missing (../shared)";
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const QString path = samples.filePath(name);
        const auto быстрый = ИсточникИзвлечения::изФайла(path);
        const auto полный = ИсточникИзвлечения::изФайла(path, ЧтениеСкана::ТолькоLibxml);
        EXPECT_TRUE(быстрый->побайтно());
        EXPECT_FALSE(полный->побайтно());
        ASSERT_TRUE(полный->скан().прочитан);
        EXPECT_EQ(опись(быстрый->скан()), опись(полный->скан()));
        // Through small windows (a quarter of each longer than any of the samples' tokens), each
        // moved along the file many times.
        for (const qint64 окно : {16384, 65536}) {
            const auto малое = ИсточникИзвлечения::изФайла(path, ЧтениеСкана::Побайтно, окно);
            EXPECT_TRUE(малое->побайтно()) << окно;
            EXPECT_EQ(опись(малое->скан()), опись(полный->скан())) << окно;
        }
        // From memory as well (the ranges then count without the byte-order mark).
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bool побайтно = false;
        QString libxml;
        EXPECT_EQ(обаПути(file.readAll(), побайтно, libxml), libxml);
        EXPECT_TRUE(побайтно);
    }
}

TEST(ExtractByteScan, TrickyFormsScanAsLibxml2ScansThem) {
    using namespace extract_byte_scan_test;
    struct Case {
        const char* name;
        QByteArray from, to;  // the change made to the base text
        bool bytewise;        // read byte by byte (else left to libxml2)
    };
    const Case cases[] = {
        {"as it is", {}, {}, true},
        {"comment hiding a parcel", "<OMSPoints>", "<!-- <Parcel CadastralNumber=\"1\"/> --><OMSPoints>", true},
        {"CDATA in a name", "<Name>02</Name>", "<Name><![CDATA[02]]></Name>", true},
        {"CDATA hiding a tag", "<Name>01</Name>", "<Name><![CDATA[<Parcel>]]></Name>", true},
        {"attributes in another order", "CadastralNumber=\"47:20:1:1\" Name=\"02\"", "Name='02'  CadastralNumber = '47:20:1:1'", true},
        {"prefixed attribute", "<Parcel><Name>01", "<Parcel ns3:CadastralNumber=\"9\"><Name>01", true},
        {"default namespace", "<KPT xmlns:ns3=\"urn:x\"", "<KPT xmlns=\"urn:d\" xmlns:ns3=\"urn:x\"", true},
        {"prefixed elements", "<CertificationDoc><Number>1</Number></CertificationDoc>",
         "<p:CertificationDoc xmlns:p=\"u\"><p:Number>1</p:Number></p:CertificationDoc >", true},
        {"character reference in a name", "<Name>02</Name>", "<Name>0&#50;</Name>", true},
        {"entities in a text", "<PName>пункт</PName>", "<PName>&lt;&amp;&gt;&quot;&apos;&#x416;</PName>", true},
        {"entity in a number", "CadastralNumber=\"47:20:1:3\"", "CadastralNumber=\"47:20:1:&#51;\"", false},
        {"line end in a number", "CadastralNumber=\"47:20:1:3\"", "CadastralNumber=\"47:20:1:\n3\"", false},
        {"entity in another attribute", "<Area><Area>", "<Area x=\"&amp;\"><Area>", true},
        {"white space in end tags", "</Parcels>", "</Parcels \r\n>", true},
        {"carriage return in a name", "<Name>02</Name>", "<Name>0\r\n2</Name>", false},
        {"carriage return elsewhere", "<Area>10</Area>", "<Area>1\r\n0</Area>", true},
        {"no declaration", "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>", "", true},
        {"declaration of ASCII", "encoding=\"utf-8\"", "encoding=\"US-ASCII\"", false},
        {"version 1.1", "version=\"1.0\"", "version=\"1.1\"", false},
        {"DOCTYPE", "<!-- a comment -->", "<!DOCTYPE KPT>", false},
        {"instruction inside", "<OMSPoints>", "<?pi some data?><OMSPoints>", true},
        // Damaged texts: libxml2 tells what is wrong.
        {"tags crossed", "</Area></Area>", "</Parcel></Area>", false},
        {"undeclared entity", "<Area>10", "<Area>&x;10", false},
        {"double hyphen", "a comment", "a -- comment", false},
        {"control character", "<Area>10", "<Area>\x01" "10", false},
        {"broken UTF-8", "пункт", "\xD0\x20", false},
        {"overlong UTF-8", "пункт", "\xC0\xAF", false},
        {"surrogate in UTF-8", "пункт", "\xED\xA0\x80", false},
        {"duplicate attribute", "Name=\"02\"", "Name=\"02\" Name=\"03\"", false},
        {"attributes run together", "CadastralNumber=\"47:20:1:1\" Name", "CadastralNumber=\"47:20:1:1\"Name", false},
        {"less-than in a value", "Name=\"02\"", "Name=\"<\"", false},
        {"end of CDATA in a text", "<Area>10", "<Area>]]>10", false},
        {"invalid character reference", "<Area>10", "<Area>&#0;10", false},
        {"text after the root", "</KPT>", "</KPT>x", false},
        {"a second root", "</KPT>", "</KPT><KPT/>", false},
        {"cut short", "<CertificationDoc><Number>1</Number></CertificationDoc></KPT>", "<CertificationDoc>", false},
        {"name of two colons", "<ns3:SpatialElement/>", "<a:b:c xmlns:a=\"u\"/>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = основа;
        if (!c.from.isEmpty()) {
            ASSERT_TRUE(bytes.contains(c.from));
            bytes.replace(bytes.indexOf(c.from), c.from.size(), c.to);
        }
        bool побайтно = false;
        QString libxml;
        EXPECT_EQ(обаПути(bytes, побайтно, libxml), libxml);
        EXPECT_EQ(побайтно, c.bytewise);
    }
}

// The base text through windows from far smaller than its tokens to larger than the text: the
// same scan every time, read byte by byte once the window holds its tokens.
TEST(ExtractByteScan, AFileReadThroughAWindowScansAsWhole) {
    using namespace extract_byte_scan_test;
    for (const qint64 окно : {64, 100, 300, 1000, 4096, 1 << 20}) {
        SCOPED_TRACE(окно);
        bool побайтно = false;
        QString libxml;
        EXPECT_EQ(черезОкно(основа, окно, побайтно, libxml), libxml);
        // Every token of the text fits in a quarter of 300 bytes; 64 do not hold its prolog.
        if (окно == 64 || окно >= 300) {
            EXPECT_EQ(побайтно, окно >= 300);
        }
    }
}

TEST(ExtractByteScan, DeepNestingIsLeftToLibxml2) {
    using namespace extract_byte_scan_test;
    for (const int depth : {150, 300}) {
        SCOPED_TRACE(depth);
        const QByteArray bytes = QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
        bool побайтно = false;
        QString libxml;
        EXPECT_EQ(обаПути(bytes, побайтно, libxml), libxml);
        EXPECT_EQ(побайтно, depth < 200);
    }
}

// Random damage to the base text: whatever the byte-level reading takes, libxml2 takes as
// well and scans the same.
TEST(ExtractByteScan, MangledTextsAreNeverTakenWhereLibxml2RefusesThem) {
    using namespace extract_byte_scan_test;
    QRandomGenerator random(8484);
    int taken = 0, refused = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = основа;
        const int changes = 1 + static_cast<int>(random.bounded(3));
        for (int k = 0; k < changes; ++k) {
            const int at = static_cast<int>(random.bounded(bytes.size()));
            switch (random.bounded(4)) {
            case 0: bytes[at] = static_cast<char>(random.bounded(256)); break;
            case 1: bytes.remove(at, 1 + static_cast<int>(random.bounded(4))); break;
            case 2: bytes.insert(at, "<&>\"'/=!-?[]: \r\x80"[random.bounded(17)]); break;
            default: bytes.insert(at, bytes.mid(static_cast<int>(random.bounded(bytes.size())), 6)); break;
            }
        }
        bool побайтно = false;
        QString libxml;
        const QString быстрый = обаПути(bytes, побайтно, libxml);
        EXPECT_EQ(быстрый, libxml) << round << "\n" << bytes.toStdString();
        (побайтно ? taken : refused)++;
        // Now and then from a file through a window of a few hundred bytes, its tokens meeting
        // the window's end.
        if (round % 20 == 0) {
            const qint64 окно = 64 + random.bounded(1000);
            EXPECT_EQ(черезОкно(bytes, окно, побайтно, libxml), libxml) << round << " " << окно;
        }
    }
    // Both sides are exercised.
    EXPECT_GT(taken, 100);
    EXPECT_GT(refused, 100);
}
