#include "FakeSubdocOwner.h"
#include "SubdocKit.h"

#include "extractimport/generations/EncumbranceTexts.h"
#include "subdoc/SubdocDescription.h"
#include "support/QtPrinters.h"
#include "xml/XmlDocument.h"

namespace {

РезультатОткрытия открыть(const QString& fragment, int version) {
    auto d = loadKind("Encumbrance", version);
    FakeSubdocOwner owner(true);
    owner.parent = d.get();
    owner.values[0] = fragment;
    d->владелец = &owner;
    ЗначенияПоддокумента v;
    ИсточникПоддокумента source;
    source.kMain = -1;
    source.версияXML = version;
    return ОткрытьДокумент(*d, v, source);
}

// The fragment an extract import keeps in the hidden XML column of a parts table opens as
// the encumbrance sub-document without the damage message.
TEST(ImportedEncumbrance, OpensInTheEncumbranceSubdocument) {
    const char* extracts[] = {
        "<Encumbrance><Name>Аренда &amp; &lt;залог&gt;</Name><Type>022001000000</Type></Encumbrance>",
        "<Encumbrance><Name>Аренда</Name><Type>022012000000</Type><Document><CodeDocument>558102000000</CodeDocument>"
        "<Number>7</Number></Document></Encumbrance>",
        "<Encumbrance><Type>022012000000</Type><CadastralNumberRestriction>47:1:2</CadastralNumberRestriction>"
        "</Encumbrance>",
    };
    for (int version : {4, 8}) {
        for (const char* extract : extracts) {
            SCOPED_TRACE(std::string(extract) + " " + std::to_string(version));
            XmlDocument doc;
            ASSERT_TRUE(doc.loadText(QString::fromUtf8(extract)));
            const QString fragment = ОбременениеXML(doc.documentElement());
            ASSERT_FALSE(fragment.isEmpty());
            EXPECT_EQ(открыть(fragment, version).ошибка, "");
        }
    }
    // The same text left unescaped is what the sub-document calls damaged.
    EXPECT_EQ(открыть("<Encumbrance><Name>Аренда <залог</Name></Encumbrance>", 8).ошибка, СообщениеПоврежденТекст);
}

}  // namespace
