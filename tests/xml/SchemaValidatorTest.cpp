#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/QtPrinters.h"
#include "xml/SchemaValidator.h"
#include "xml/XmlDocument.h"

namespace {

QString registry() { return QString::fromUtf8(TESSERA_SHARED_DIR) + "/registry"; }

void write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class SmallSchema : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        write(dir.filePath("types.xsd"),
              "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
              "<xs:simpleType name='Code'><xs:restriction base='xs:string'><xs:pattern value='[0-9]{2}'/>"
              "</xs:restriction></xs:simpleType></xs:schema>");
        write(dir.filePath("main.xsd"),
              "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
              "<xs:include schemaLocation='types.xsd'/>"
              "<xs:element name='r'><xs:complexType><xs:sequence>"
              "<xs:element name='code' type='Code' maxOccurs='unbounded'/>"
              "</xs:sequence></xs:complexType></xs:element></xs:schema>");
        write(dir.filePath("secret.txt"), "<code>12</code>");
        ASSERT_TRUE(validator.loadSchema(dir.filePath("main.xsd"))) << validator.errors().join('\n').toStdString();
    }
    QTemporaryDir dir;
    SchemaValidator validator;
};

TEST_F(SmallSchema, ValidAndInvalidDocuments) {
    EXPECT_TRUE(validator.validateBytes("<r><code>47</code></r>"));
    EXPECT_TRUE(validator.errors().isEmpty());

    EXPECT_FALSE(validator.validateBytes("<r>\n<code>4x</code></r>"));
    ASSERT_FALSE(validator.errors().isEmpty());
    EXPECT_TRUE(validator.errors().first().startsWith("Строка 2: ")) << validator.errors().first().toStdString();

    EXPECT_FALSE(validator.validateBytes("<r><code>47</code>"));  // not well-formed
    EXPECT_FALSE(validator.errors().isEmpty());
}

TEST_F(SmallSchema, ValidatesALoadedNode) {
    XmlDocument doc;
    ASSERT_TRUE(doc.loadText("<r><code>01</code><code>02</code></r>"));
    EXPECT_TRUE(validator.validateNode(doc.documentElement()));
}

TEST_F(SmallSchema, NeverLoadsAnExternalEntity) {
    // Substituted, the entity would make the document valid; it must stay unread.
    const QString url = QStringLiteral("file://") + dir.filePath("secret.txt");
    const QByteArray xml = QStringLiteral("<!DOCTYPE r [<!ENTITY e SYSTEM \"%1\">]><r>&e;</r>").arg(url).toUtf8();
    EXPECT_FALSE(validator.validateBytes(xml));
    // The reference stays a reference, which the checker refuses.
    EXPECT_TRUE(validator.errors().join('\n').contains("entity reference")) << validator.errors().join('\n').toStdString();
    write(dir.filePath("withdtd.xml"), QStringLiteral("<!DOCTYPE r SYSTEM \"%1\"><r><code>11</code></r>")
                                           .arg(dir.filePath("missing.dtd"))
                                           .toUtf8());
    EXPECT_TRUE(validator.validateFile(dir.filePath("withdtd.xml")));  // the DTD is not looked for
}

TEST_F(SmallSchema, ValidatesWhileReading) {
    EXPECT_TRUE(validator.validateStream("<r><code>47</code></r>"));
    EXPECT_TRUE(validator.errors().isEmpty());
    // A long document, read in pieces; a fault on its last line is found with its line.
    QByteArray xml = "<r>\n";
    for (int i = 0; i < 20000; ++i)
        xml += "<code>47</code>\n";
    EXPECT_TRUE(validator.validateStream(xml + "</r>"));
    EXPECT_FALSE(validator.validateStream(xml + "<code>4x</code></r>"));
    ASSERT_FALSE(validator.errors().isEmpty());
    EXPECT_TRUE(validator.errors().first().startsWith("Строка 20002: ")) << validator.errors().first().toStdString();
    EXPECT_FALSE(validator.validateStream("<r><code>47</code>"));  // not well-formed
    EXPECT_FALSE(validator.errors().isEmpty());
    // An external entity stays unread here too.
    const QString url = QStringLiteral("file://") + dir.filePath("secret.txt");
    EXPECT_FALSE(validator.validateStream(
        QStringLiteral("<!DOCTYPE r [<!ENTITY e SYSTEM \"%1\">]><r>&e;</r>").arg(url).toUtf8()));
}

TEST(SchemaValidator, AMissingSchemaIsReported) {
    SchemaValidator validator;
    EXPECT_FALSE(validator.loadSchema("/nonexistent/schema.xsd"));
    EXPECT_FALSE(validator.isLoaded());
    EXPECT_FALSE(validator.errors().isEmpty());
    EXPECT_FALSE(validator.validateBytes("<r/>"));
}

TEST(SchemaValidator, TheRegistrySampleValidatesAgainstItsSchema) {
    const QString schema = registry() + "/schemas/KPT_v10/KPT/KPT_v10.xsd";
    const QString sample = registry() + "/samples/kpt10_cadastral_block.xml";
    if (!QFile::exists(schema) || !QFile::exists(sample))
        GTEST_SKIP() << "registry schemas and samples not found under " << registry().toStdString();
    SchemaValidator validator;
    ASSERT_TRUE(validator.loadSchema(schema)) << validator.errors().join('\n').toStdString();
    EXPECT_TRUE(validator.validateFile(sample)) << validator.errors().join('\n').toStdString();

    QFile f(sample);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray broken = f.readAll();
    broken.replace("<Parcel CadastralNumber=\"47:20:0835002:1\"", "<Parcel Number=\"47:20:0835002:1\"");
    EXPECT_FALSE(validator.validateBytes(broken));
    EXPECT_FALSE(validator.errors().isEmpty());
}

}  // namespace
