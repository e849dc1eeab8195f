// The stored text of a sub-document holds only what XML 1.0 can: a line break in an
// attribute survives a reading (the permitted use by document), a vertical tab or a form feed
// becomes a line break, other control characters go, and the save says so.

#include "FakeSubdocOwner.h"
#include "SubdocKit.h"

#include "subdoc/SubdocReader.h"
#include "subdoc/SubdocXml.h"
#include "support/QtPrinters.h"
#include "xml/XmlDocument.h"

namespace {

using О = ОписаниеПоддокумента;

TEST(SubdocXmlCharacters, LineBreaksOfAnAttributeComeBackFromTheStoredText) {
    auto d = loadKind("NewParcel");
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    set(v, *d, "NewParcel/Utilization/@ByDoc", "Для ведения\r\nличного подсобного хозяйства");
    const QString text = writeText(*d, v);
    EXPECT_TRUE(text.contains("ByDoc=\"Для ведения&#13;&#10;личного подсобного хозяйства\"")) << text.toStdString();

    FakeSubdocOwner owner(true);
    owner.parent = d.get();
    owner.values[0] = text;
    d->владелец = &owner;
    ЗначенияПоддокумента reread;
    ИсточникПоддокумента source;
    source.версияXML = 8;
    source.kMain = -1;
    ASSERT_TRUE(ОткрытьДокумент(*d, reread, source).ошибка.isEmpty());
    EXPECT_EQ(reread.значение(idOf(*d, "NewParcel/Utilization/@ByDoc")), "Для ведения\r\nличного подсобного хозяйства");
}

TEST(SubdocXmlCharacters, ControlCharactersBecomeLineBreaksOrGoAndTheSaveSaysSo) {
    auto d = loadKind("Encumbrance");
    auto v = ЗначенияПоддокумента::дляОписания(*d);
    set(v, *d, "Encumbrance/Name", QString("Проход") + QChar(0x0B) + "к участку" + QChar(0x07) + QChar(0x1B) +
                                       QChar(0x0C) + "конец");
    const РезультатЗаписиПоддокумента r = ЗаписатьПоддокумент(*d, v);
    EXPECT_TRUE(r.текст.contains("<Name>Проход\r\nк участку\r\nконец</Name>")) << r.текст.toStdString();
    ASSERT_EQ(r.замечания.size(), 1);
    EXPECT_EQ(r.замечания.first(), СимволыЗамененыТекст.arg(4));
    // No character below the blank but tab and line breaks is left.
    for (const QChar c : r.текст)
        EXPECT_TRUE(c.unicode() >= 0x20 || c == u'\r' || c == u'\n' || c == u'\t') << int(c.unicode());
    // In an attribute too.
    pugi::xml_document dom;
    pugi::xml_node e = dom.append_child("E");
    e.append_attribute("A").set_value("a\x0b" "b\x01");
    int dropped = 0;
    EXPECT_EQ(SubdocXml::текст(e, &dropped), "<E A=\"a&#13;&#10;b\"/>");
    EXPECT_EQ(dropped, 2);
    EXPECT_EQ(SubdocXml::текст(e), "<E A=\"a&#13;&#10;b\"/>");
}

}  // namespace
