/*
 * Writes sub-documents, reads the text back and writes it again, to show that the reader and the
 * writer agree. The function filled makes a value that suits each written field or column of a
 * description, taking nested texts, classifier items and numbers from the helpers above it. One
 * test runs this over the catalogue's kinds outside the settings and compares the two texts; the
 * other edits one good text at random and requires reading and saving to survive it.
 */
#include <QRandomGenerator>

#include "FakeSubdocOwner.h"
#include "SubdocKit.h"

#include "subdoc/ClassifierCombo.h"
#include "subdoc/SubdocDescription.h"
#include "subdoc/SubdocTexts.h"
#include "subdoc/SubdocXml.h"
#include "support/QtPrinters.h"

namespace {

using О = ОписаниеПоддокумента;

// A value of the given length limit ("45", "9=" ...): digits, so that every limit holds.
QString sized(const QString& text, const QString& limit) {
    // A limit ending in "=" asks for an exact length, so "9=" gives nine sevens and ignores the
    // text. A plain "45" cuts the text to its first 45 characters, and no positive limit leaves it
    // whole.
    const int n = int(ЧислоОписания(limit));
    if (limit.endsWith(u'='))
        return QString(n, u'7');
    return n > 0 ? text.left(n) : text;
}

QString firstShown(О& d, const QString& classifier) {
    // The search entry in the list is not a real item and could not be turned back into a code, so
    // it is passed over. An empty classifier gives an empty value.
    const QStringList items = ЗаполнитьСправочник(*d.справочники(), classifier, {}, true);
    for (const QString& item : items)
        if (item != ПунктНайти)
            return item;
    return {};
}

QString numberOfKind(const QString& kind) {
    // Kinds not listed, 2 among them, take the default form. Grid cells append the row number:
    // kind 3 gives ":ЗУ11" in row 1 and ":ЗУ12" in row 2.
    switch (int(ЧислоОписания(kind))) {
    case 0: return "50:12";
    case 1: return "50:12:0000001";
    case 3: return ":ЗУ1";
    case 4: return "50:12:0000001:1:5";
    case 5: return "50:12:0000001:1/2";
    default: return "50:12:0000001:1";
    }
}

// The nested text kept for a field or column: an element named where the writer grafts it.
QString nested(const QString& id, const QString& kind) {
    // The element is named after the last part of the id. XMLText is only a holder, so there the
    // root name of the nested kind is used, after the table of differing roots has been applied.
    QString last = SubdocXml::подготовить(id).section(u'/', -1);
    if (last.startsWith("XMLText")) {
        QString root = kind;
        for (const auto& [from, to] : текстыПоддокументов().корни)
            if (from == root)
                root = to;
        last = SubdocXml::имяКорня(root);
    }
    return "<" + last + "><Note>вложено " + kind + "</Note></" + last + ">";
}

ЗначенияПоддокумента filled(О& d) {
    auto v = ЗначенияПоддокумента::дляОписания(d);
    for (int i = 0; i < d.fieldCount(); ++i) {
        // Records without an id, "NotXML_" records and separators have no element in the written
        // text, so a value there could not come back.
        const QString id = d.ЗаклИмя(i), kind = d.ЗаклВид(i), link = d.ЗаклСправочник(i);
        if (id.isEmpty() || id.startsWith("NotXML_") || kind == "Разделитель")
            continue;
        QString value;
        if (kind == "Таблица") {
            const PlanDescriptions::Columns columns = d.columnsOf(i);
            TextGrid* grid = v.таблица(i);
            grid->setRows(3);
            for (int row = 1; row <= 2; ++row) {
                for (int c = 1; c <= columns.count; ++c) {
                    // Column c is described by record first + c - 1, since grid columns count from
                    // 1.
                    const int r = columns.first + c - 1;
                    const QString editor = d.ГрафРедактор(r), clink = d.ГрафСправочник(r);
                    QString cell;
                    // A link starting with "NotXML_" marks the hidden holder of a nested text. Its
                    // kind stands in the link of the column just before it, hence r - 1.
                    if (clink.startsWith("NotXML_"))
                        cell = nested(d.ГрафИмя(r), d.ГрафСправочник(r - 1));
                    else if (editor == "20")
                        cell = "Печать " + QString::number(row);
                    else if (editor == "10")
                        cell = firstShown(d, clink);
                    else if (!d.графа(r, О::sFCadNTM).isEmpty())
                        cell = numberOfKind(d.графа(r, О::sFCadNTM)) + QString::number(row);
                    else
                        cell = sized("Ячейка " + QString::number(row), d.ГрафМаксДлина(r));
                    grid->setText(row, c, cell);
                }
            }
            continue;
        }
        // The first match wins, so the order matters. A display field has mode "1" and a link that
        // names another field; it must be caught before the combo branch, which would take the
        // link for a classifier.
        if (kind == "ГалочкаДа" || kind == "ГалочкаНет")
            value = "1";
        else if (kind == "ТекстДата")
            value = "10.03.2015";
        else if (kind == "Исправить")
            value = nested(id, link);
        else if (d.ЗаклРежим(i) == "1" && !link.isEmpty())
            value = "Печать поля";
        else if (kind == "Комбо" && !link.isEmpty())
            value = firstShown(d, link);
        else if (kind == "Обзор")
            value = "file.pdf";
        else if (!d.элемент(i, О::sFCadNM).isEmpty())
            value = numberOfKind(d.элемент(i, О::sFCadNM));
        else if (!d.элемент(i, О::sOkrM).isEmpty())
            value = "5";
        else
            value = sized("Текст " + QString::number(i), d.ЗаклМаксДлина(i));
        v.установить(i, value);
    }
    return v;
}

// Writing, reading the text back into fresh values and writing again gives the same text.
TEST(SubdocRoundTrip, EveryKindWithItsFieldsFilled) {
    for (const ВидПоддокумента& kind : текстыПоддокументов().каталог) {
        if (kind.настройки)
            continue;
        SCOPED_TRACE(kind.КодВида.toStdString());
        auto d = loadKind(kind.КодВида);
        const ЗначенияПоддокумента v = filled(*d);
        const QString first = writeText(*d, v);
        ASSERT_FALSE(first.isEmpty());

        // The owner is attached only after the first writing, and hands that text back as its
        // field 0 for the reader.
        FakeSubdocOwner owner(true);
        owner.parent = d.get();
        owner.values[0] = first;
        d->владелец = &owner;
        ЗначенияПоддокумента reread;
        ИсточникПоддокумента source;
        source.версияXML = 8;
        source.kMain = -1;
        const РезультатОткрытия opened = ОткрытьДокумент(*d, reread, source);
        EXPECT_TRUE(opened.ошибка.isEmpty());
        // The reader may derive another choice from the filled branches. The original is restored
        // so that both writings select the same branch and can be compared.
        reread.выборЗаявителя = v.выборЗаявителя;
        const QString second = writeText(*d, reread);
        EXPECT_EQ(second.toStdString(), first.toStdString());
    }
}

// Texts from anywhere: mangled stored texts never crash the reader.
TEST(SubdocRoundTrip, MangledTextsAreReadWithoutHarm) {
    auto d = loadKind("Clients");
    const QString good = writeText(*d, filled(*d));
    // The fixed seed makes the 300 mangled texts the same on each run, so a failure can be
    // repeated.
    QRandomGenerator random(20261213);
    FakeSubdocOwner owner(true);
    owner.parent = d.get();
    d->владелец = &owner;
    const QString pieces[] = {"<", ">", "/", "&", "\"", "<ENTER>", "Zon1:", "<!DOCTYPE x [<!ENTITY e \"x\">]>", "&e;",
                              "<Person>", "</Person>", "GKN1:", "\r\n", QString(QChar(0))};
    int damaged = 0;
    for (int round = 0; round < 300; ++round) {
        QString text = good;
        // The limit is drawn anew at each test of the condition. It is at least 1, so every text
        // gets at least one edit and at most four.
        for (int k = 0; k < 1 + int(random.bounded(4)); ++k) {
            // The extra 1 allows the position behind the last character, so pieces can also be
            // appended.
            const int at = int(random.bounded(text.size() + 1));
            if (random.bounded(2))
                text.insert(at, pieces[random.bounded(int(std::size(pieces)))]);
            else
                text.remove(at, int(random.bounded(12)));
        }
        owner.values[0] = text;
        ЗначенияПоддокумента values;
        ИсточникПоддокумента source;
        source.kMain = -1;
        const РезультатОткрытия r = ОткрытьДокумент(*d, values, source);
        damaged += !r.ошибка.isEmpty();
        // Whatever was read saves again without harm.
        ЗаписатьПоддокумент(*d, values);
    }
    // Requires that more than 50 of the 300 texts are refused. Otherwise the edits would be too
    // mild to exercise the path for damaged texts.
    EXPECT_GT(damaged, 50);
}

}  // namespace
