#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "support/QtPrinters.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodes.h"

namespace {

const char* const kSharedDir = TESSERA_SHARED_DIR;

TEST(XmlDocument, LoadsATextAndDropsWhiteSpaceOnlyText) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadText("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                             "<a>\n  <b x=\"1\"> текст </b>\n  <!-- note -->\n  <c/>\n</a>"));
    EXPECT_TRUE(doc.error().isNull());
    const pugi::xml_node a = doc.documentElement();
    EXPECT_EQ(nodeName(a), "a");
    QStringList kinds;
    for (const pugi::xml_node& n : a.children())
        kinds << nodeName(n);
    EXPECT_EQ(kinds, (QStringList{"b", "#comment", "c"}));
    EXPECT_EQ(nodeText(a.child("b")), " текст ");  // text with content keeps its blanks
}

TEST(XmlDocument, TextIsAllDescendantText) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadText("<a>1<b>2<c>3</c></b><![CDATA[<4>]]><d/>5</a>"));
    EXPECT_EQ(nodeText(doc.documentElement()), "123<4>5");
    EXPECT_EQ(nodeText(doc.documentElement().child("b")), "23");
    EXPECT_EQ(nodeText(doc.documentElement().child("d")), "");
    EXPECT_EQ(nodeText(pugi::xml_node()), "");
}

// A text nested 100,000 levels deep: its text read and its depth judged without running out
// of stack.
TEST(XmlDocument, DeepNestingIsWalkedWithoutRecursion) {
    pugi::xml_document deep;
    const QByteArray text = "<r>" + QByteArray("<a>").repeated(100000) + "x" + QByteArray("</a>").repeated(100000) +
                            "<b>y</b></r>";
    ASSERT_TRUE(deep.load_buffer(text.constData(), size_t(text.size())));
    EXPECT_EQ(nodeText(deep.document_element()), "xy");
    EXPECT_TRUE(nestedDeeperThan(deep.document_element(), 1000));
    EXPECT_FALSE(ВложенностьДопустима(deep));
    XmlDocument doc;
    ASSERT_TRUE(doc.loadText("<r><a><b>x</b></a><c/></r>"));
    EXPECT_TRUE(nestedDeeperThan(doc.documentElement(), 1));
    EXPECT_FALSE(nestedDeeperThan(doc.documentElement(), 2));
    EXPECT_FALSE(nestedDeeperThan(doc.documentElement().child("c"), 0));
}

// A document from outside nests at most МаксВложенностьXml levels: a deeper one is refused when
// it is read, with its reason, before any reader that follows the tree down sees it; the
// bytes, the text and the file alike.
TEST(XmlDocument, ADocumentNestedBeyondTheBoundIsRefused) {
    const auto nested = [](int depth) {
        return QString("<a>").repeated(depth) + "x" + QString("</a>").repeated(depth);
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("глубокий.xml");
    for (const int depth : {МаксВложенностьXml, МаксВложенностьXml + 1, 30000}) {
        SCOPED_TRACE(depth);
        const bool fits = depth <= МаксВложенностьXml;
        const QByteArray bytes = nested(depth).toUtf8();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        XmlDocument fromText, fromBytes, fromFile;
        for (const auto& [doc, loaded] : {std::pair{&fromText, fromText.loadText(nested(depth))},
                                          std::pair{&fromBytes, fromBytes.loadBytes(bytes)},
                                          std::pair{&fromFile, fromFile.loadFile(path)}}) {
            EXPECT_EQ(loaded, fits);
            EXPECT_EQ(doc->isLoaded(), fits);
            EXPECT_EQ(doc->error().message(), fits ? QString() : ПричинаГлубокойВложенности());
            EXPECT_EQ(bool(doc->documentElement()), fits);
        }
    }
    EXPECT_EQ(ПричинаГлубокойВложенности(),
              "Элементы XML вложены друг в друга глубже 256 уровней: такой документ не читается");
}

TEST(XmlDocument, AParseFailureGivesLineColumnAndReasonAndNoDocument) {
    struct Case {
        const char16_t* text;
        int line;
        int column;
    };
    const Case cases[] = {
        {u"<a>\n  <b>текст</c>\n</a>", 2, 13},
        {u"<a x=1/>", 1, 6},
        {u"", 1, 1},
        {u"just text", 1, 0},  // no element at all: the place is the end
        {u"<a>\n\n<b></b>\n<", 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        XmlDocument doc;
        EXPECT_FALSE(doc.loadText(QString::fromUtf16(c.text)));
        EXPECT_FALSE(doc.isLoaded());
        EXPECT_FALSE(doc.documentElement());
        EXPECT_FALSE(doc.dom().first_child());
        EXPECT_FALSE(doc.error().reason.isEmpty());
        EXPECT_EQ(doc.error().line, c.line);
        EXPECT_GE(doc.error().column, 1);
        if (c.column) {
            EXPECT_NEAR(doc.error().column, c.column, 1);
        }
        EXPECT_TRUE(doc.error().message().startsWith(QStringLiteral("Строка %1, позиция ").arg(c.line)))
            << doc.error().message().toStdString();
    }
}

TEST(XmlDocument, AFailedLoadEmptiesAnEarlierDocument) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadText("<a/>"));
    EXPECT_FALSE(doc.loadText("<a>"));
    EXPECT_FALSE(doc.documentElement());
    ASSERT_TRUE(doc.loadText("<b/>"));
    EXPECT_TRUE(doc.error().isNull());
}

TEST(XmlDocument, AnExternalEntityIsNeverRead) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile secret(dir.filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("SECRET-CONTENT");
    secret.close();
    const QString url = QStringLiteral("file://") + dir.filePath("secret.txt");
    const QString text = QStringLiteral(
                             "<?xml version=\"1.0\"?>\n"
                             "<!DOCTYPE a [\n  <!ENTITY xxe SYSTEM \"%1\">\n  <!ENTITY % p SYSTEM \"%1\">\n  %p;\n]>\n"
                             "<a><b>&xxe;</b><c v=\"&lt;&amp;\"/></a>")
                             .arg(url);
    for (int viaFile = 0; viaFile < 2; ++viaFile) {
        SCOPED_TRACE(viaFile ? "file" : "text");
        XmlDocument doc;
        if (viaFile) {
            QFile f(dir.filePath("doc.xml"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text.toUtf8());
            f.close();
            ASSERT_TRUE(doc.loadFile(f.fileName())) << doc.error().message().toStdString();
        } else {
            ASSERT_TRUE(doc.loadText(text)) << doc.error().message().toStdString();
        }
        const QString all = serializeXml(doc.dom());
        EXPECT_FALSE(all.contains("SECRET")) << all.toStdString();
        EXPECT_EQ(nodeText(doc.documentElement().child("b")), "&xxe;");  // left as written
        EXPECT_EQ(attributeText(doc.documentElement().child("c"), "v"), "<&");
        EXPECT_FALSE(all.contains("DOCTYPE"));
    }
}

TEST(XmlDocument, BytesTakeTheirEncodingFromTheMarkOrTheDeclaration) {
    const QString body = QStringLiteral("<a n=\"Сельсовет №1\">ёЁ</a>");
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QStringEncoder cp1251("windows-1251");
    QStringEncoder koi("KOI8-R");
    QStringEncoder utf16le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QString koiBody = QStringLiteral("<a n=\"Сельсовет 1\">ёЁ</a>");
    const Case cases[] = {
        {"utf-8 without declaration", body.toUtf8()},
        {"utf-8 with mark", QByteArray("\xEF\xBB\xBF") + body.toUtf8()},
        {"windows-1251", QByteArray(cp1251.encode(
                             "<?xml version=\"1.0\" encoding=\"windows-1251\"?>" + body))},
        {"utf-16 with mark", QByteArray(utf16le.encode("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + body))},
        {"koi8-r", QByteArray(koi.encode("<?xml version='1.0' encoding='KOI8-R'?>" + koiBody))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XmlDocument doc;
        ASSERT_TRUE(doc.loadBytes(c.bytes)) << doc.error().message().toStdString();
        EXPECT_EQ(nodeText(doc.documentElement()), "ёЁ");
        EXPECT_TRUE(attributeText(doc.documentElement(), "n").startsWith("Сельсовет"));
    }
    XmlDocument unknown;
    EXPECT_FALSE(unknown.loadBytes("<?xml version=\"1.0\" encoding=\"x-no-such\"?><a/>"));
    EXPECT_TRUE(unknown.error().reason.contains("x-no-such"));
}

TEST(XmlDocument, AMissingFileIsReported) {
    XmlDocument doc;
    EXPECT_FALSE(doc.loadFile("/nonexistent/folder/file.xml"));
    EXPECT_TRUE(doc.error().message().contains("/nonexistent/folder/file.xml"));
}

TEST(XmlDocument, AFileWithAMistakeReportsItsPlace) {
    QTemporaryDir dir;
    QFile f(dir.filePath("bad.xml"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF<a>\r\n  <b>\xD0\x96\xD0\x96</b>\r\n  <c></d>\r\n</a>");
    f.close();
    XmlDocument doc;
    EXPECT_FALSE(doc.loadFile(f.fileName()));
    EXPECT_EQ(doc.error().line, 3);
    EXPECT_NEAR(doc.error().column, 8, 1);
}

TEST(XmlNodes, SelectionUsesNamesAsWritten) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadText("<r xmlns='urn:d' xmlns:p='urn:p'><p:a>1</p:a><a>2</a><q:a xmlns:q='urn:p'>3</q:a>"
                             "<b><p:a>4</p:a></b></r>"));
    const pugi::xml_node r = doc.documentElement();
    QStringList prefixed;
    for (const pugi::xpath_node& n : selectNodes(r, "//p:a"))
        prefixed << nodeText(n.node());
    EXPECT_EQ(prefixed, (QStringList{"1", "4"}));  // "q:a" has the same URI but another prefix
    EXPECT_EQ(selectNodes(r, "//a").size(), 1u);
    EXPECT_EQ(nodeText(selectSingleNode(r, "b/p:a").node()), "4");
    QStringList local;
    for (const pugi::xml_node& n : elementsByLocalName(doc.dom(), "a"))
        local << nodeText(n);
    EXPECT_EQ(local, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(nodeText(firstElementByLocalName(r, "a")), "1");
    EXPECT_FALSE(firstElementByLocalName(r, "zzz"));
    EXPECT_EQ(localName(r.child("p:a")), "a");

    QString error;
    EXPECT_TRUE(selectNodes(r, "//[", &error).empty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(XmlNodes, AFragmentWithMarkupInItsValuesRoundTrips) {
    const QString value = QStringLiteral("<&\"' > ]]> текст");
    pugi::xml_document built;
    pugi::xml_node e = built.append_child("Значение");
    e.append_attribute("v").set_value(toXml(value + "\ttab\nline").c_str());
    setNodeText(e.append_child("t"), value);
    const QString xml = serializeXml(e);
    EXPECT_FALSE(xml.startsWith("<?xml"));
    EXPECT_FALSE(xml.contains('\n'));

    XmlDocument doc;
    ASSERT_TRUE(doc.loadText(xml)) << xml.toStdString();
    EXPECT_EQ(attributeText(doc.documentElement(), "v"), value + "\ttab\nline");
    EXPECT_EQ(nodeText(doc.documentElement().child("t")), value);
    EXPECT_EQ(serializeXml(doc.documentElement()), xml);
    EXPECT_EQ(serializeXml(doc.dom()), xml);
}

TEST(XmlNodes, TheEscapingWriterRoundTrips) {
    const QString value = QStringLiteral("a<b&c\"d'e>f\r\ng\th");
    const QString xml = "<a v=\"" + escapeXml(value, true) + "\">" + escapeXml(value) + "</a>";
    XmlDocument doc;
    ASSERT_TRUE(doc.loadText(xml)) << xml.toStdString();
    EXPECT_EQ(attributeText(doc.documentElement(), "v"), value);
    EXPECT_EQ(nodeText(doc.documentElement()), value);
}

TEST(XmlNodes, EmptyElementsAreWrittenShort) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadText("<Address><OKTMO/><Region>98!X</Region><District Name=\"\" Type=\"\"/></Address>"));
    EXPECT_EQ(serializeXml(doc.documentElement()),
              "<Address><OKTMO/><Region>98!X</Region><District Name=\"\" Type=\"\"/></Address>");
}

TEST(XmlDocument, LoadsTheRegistrySample) {
    const QString path = QString::fromUtf8(kSharedDir) + "/registry/samples/kpt10_cadastral_block.xml";
    if (!QFile::exists(path)) GTEST_SKIP() << "registry samples not found at " << path.toStdString();
    XmlDocument doc;
    ASSERT_TRUE(doc.loadFile(path)) << doc.error().message().toStdString();
    EXPECT_EQ(nodeName(doc.documentElement()), "KPT");
    EXPECT_EQ(selectNodes(doc.dom(), "//Parcel").size(), 181u);
    EXPECT_GT(selectNodes(doc.dom(), "//ns3:Ordinate").size(), 10000u);
    EXPECT_EQ(selectNodes(doc.dom(), "//Ordinate").size(), 0u);  // the prefix is part of the name
}

}  // namespace
