// The XML text editor's recognition of a document's kind and version, over files on disk.

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#include "EditorTestFiles.h"

#include "support/QtPrinters.h"
#include "xmleditor/XmlRecognition.h"

namespace {

namespace xml_recognition_test {

// One row of the table below: the file's raw bytes and what both calls must return for them. The
// bytes are kept as a QByteArray so that a row can hold what is no text at all.
struct Case {
    const char* what;
    QByteArray xml;
    qint16 kind;
    int version;  // with 3 in force
};

}  // namespace xml_recognition_test

// Kind and version are asked separately of the same file, so a row can fix one and leave the other
// at its fallback: a scheme below a plan has kind -1 but version 3.
TEST(XmlRecognition, KindAndVersionOfEveryDocument) {
    using namespace xml_recognition_test;
    // A scheme or statement outranks a plan wherever it stands, so the statement inside MP still
    // gives 77. A scheme at the root gives its kind as its version too (-1 or -2); below another
    // root the version comes from eDocument, "05" giving 5. The binary row passes its length, 8,
    // because its first byte is zero and would end a C string.
    const Case cases[] = {
        {"a statement holding a plan", "<StatementGKN><MP Version=\"08\"/></StatementGKN>", 77, 8},
        {"a scheme with a forming method", "<SchemaParcels><a><FormingMethod/></a></SchemaParcels>", -2, -2},
        {"a scheme without one", "<SchemaParcels><a/></SchemaParcels>", -1, -1},
        {"a scheme below another root: kind, not version",
         "<X><SchemaParcels/><eDocument Version=\"05\"/></X>", -1, 5},
        {"a statement below a plan, after it", "<MP><a/><StatementGKN/></MP>", 77, 3},
        {"a scheme below a plan", "<MP><SchemaParcels/></MP>", -1, 3},
        {"a forming method before the scheme", "<X><FormingMethod/><SchemaParcels/></X>", -2, 3},
        {"an older statement", "<Requests_GZK_Realty/>", 1, 3},
        {"an older plan", "<STD_MP><eDocument Version=\"04\"/></STD_MP>", 2, 4},
        {"a plan with a default namespace", "<MP xmlns=\"urn://x-artefacts-rosreestr-ru/incoming/mp/8.0.1\" "
                                            "Version=\"08\"><Title/></MP>", 2, 8},
        {"a plan with a prefix", "<tns:MP xmlns:tns=\"urn:x\" Version=\"06\"/>", 2, 6},
        {"the first eDocument without Version wins over MP's",
         "<STD_MP><eDocument/><MP Version=\"08\"/></STD_MP>", 2, 3},
        {"a version that is no number", "<MP Version=\"восемь\"/>", 2, 3},
        {"any other document", "<KPT><CadastralBlocks/></KPT>", 0, 3},
        {"plain text", "Кадастровые работы выполнены.\r\n", 0, 3},
        {"empty", "", 0, 3},
        {"binary", QByteArray("\x00\x01\x02\xff\xfe<MP", 8), 0, 3},
        {"a DTD is passed over, its entity never read",
         "<!DOCTYPE MP [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><MP Version=\"08\">&e;</MP>", 2, 8},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter gives each row a file of its own, d1.xml, d2.xml and so on.
        const QString path = writeEditorFile(dir, QStringLiteral("d%1.xml").arg(++n), c.xml);
        EXPECT_EQ(РаспознаваниеXML::ПроверитьВидXML(path), c.kind);
        // No row's file names version 3, so a result of 3 can only be the fallback passed here.
        EXPECT_EQ(РаспознаваниеXML::ПроверитьВерсиюXML(path, 3), c.version);
    }
}

// UTF-16 files, with their mark or without, in either byte order: a plan is a plan, any other
// XML file is of no kind but parses as XML; a plain text parses as none.
TEST(XmlRecognition, Utf16FilesAreRecognisedByWhatTheyHold) {
    // A new encoder is made for each text because the mark is written only at the start of an
    // encoder's output.
    const auto utf16 = [](const QString& text, QStringConverter::Encoding order, bool mark) {
        QStringEncoder encoder(order, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        return QByteArray(encoder.encode(text));
    };
    QTemporaryDir dir;
    int n = 0;
    // Four passes of two files each, u1.xml to u8.xml. The "<" is 3C 00 in LE and 00 3C in BE, so
    // without a mark the order must be told from the bytes.
    for (const auto order : {QStringConverter::Utf16LE, QStringConverter::Utf16BE})
        for (const bool mark : {true, false}) {
            SCOPED_TRACE(std::string(order == QStringConverter::Utf16LE ? "LE" : "BE") + (mark ? " с меткой" : " без метки"));
            const QString plan = writeEditorFile(dir, QStringLiteral("u%1.xml").arg(++n),
                                                 utf16(QStringLiteral("<MP Version=\"08\"><Участок/></MP>"), order, mark));
            EXPECT_EQ(РаспознаваниеXML::ПроверитьВидXML(plan), 2);
            EXPECT_EQ(РаспознаваниеXML::ПроверитьВерсиюXML(plan, 3), 8);
            const QString other = writeEditorFile(dir, QStringLiteral("u%1.xml").arg(++n),
                                                  utf16(QStringLiteral("<root><Жук/></root>"), order, mark));
            EXPECT_EQ(РаспознаваниеXML::ПроверитьВидXML(other), 0);
            // Kind 0 is also what plain text gets, so only this check shows that the file was read
            // as XML.
            EXPECT_TRUE(РаспознаваниеXML::РазбираетсяКакXML(other));
        }
    // The text carries a mark, so a mark alone must not make a file XML.
    EXPECT_FALSE(РаспознаваниеXML::РазбираетсяКакXML(
        writeEditorFile(dir, QStringLiteral("t.txt"), utf16(QStringLiteral("Кадастровые работы.\r\n"), QStringConverter::Utf16LE, true))));
}

// The version passed is 6, not the 3 used elsewhere, which shows that the caller's value comes
// back and not a constant.
TEST(XmlRecognition, AMissingFileIsKindZeroWithTheVersionInForce) {
    EXPECT_EQ(РаспознаваниеXML::ПроверитьВидXML(QStringLiteral("/nonexistent/plan.xml")), 0);
    EXPECT_EQ(РаспознаваниеXML::ПроверитьВерсиюXML(QStringLiteral("/nonexistent/plan.xml"), 6), 6);
}

}  // namespace
