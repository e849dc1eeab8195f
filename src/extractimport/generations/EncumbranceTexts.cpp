/*
 * Renders an encumbrance element and its document in two forms: readable text made of labelled
 * items separated by line breaks, and an XML fragment with some elements renamed. Both forms walk
 * the direct children in document order, so that order decides the order of the output. One
 * encumbrance type, the prohibition code, is handled apart in both: its wording is a constant here
 * and not a classifier text. The functions share only constants and return what they build.
 */
#include <initializer_list>
#include <vector>

#include "extractimport/generations/EncumbranceTexts.h"

#include "extractimport/generations/AreaTexts.h"
#include "xml/XmlNodes.h"

// The same default statement as plain text and as a fragment; the wording appears in both and has
// to be changed in both.
const QString ОбременениеПоУмолчанию = QStringLiteral("Не зарегистрировано");
const QString ОбременениеПоУмолчаниюXML =
    QStringLiteral("<Encumbrance><Name>Не зарегистрировано</Name><Type>022099000000</Type></Encumbrance>");

namespace {

const QString кодЗапрета = QStringLiteral("022012000000");
const QString текстЗапрета = QStringLiteral("Запрет на совершение действий в сфере ГКУ в отношении ОН");
const QString crlf = QStringLiteral("\r\n");

// The separator goes before an item, and only if there is text already, so the result neither
// starts nor ends with a line break.
void добавитьПункт(QString& текст, const QString& пункт) {
    if (!текст.isEmpty())
        текст += crlf;
    текст += пункт;
}

// Only the value is escaped; the name is written as given and must be a valid element name.
QString элемент(const QString& имя, const QString& значение) {
    return u'<' + имя + u'>' + escapeXml(значение) + QStringLiteral("</") + имя + u'>';
}

template <class F>
void дочерние(const pugi::xml_node& узел, F&& f) {
    for (pugi::xml_node c = узел.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element)
            f(c, localName(c));
}

// A group of the encumbrance text: the label as an item at its first child with a text, then
// each such child's piece.
template <class Piece>
void группа(QString& текст, const pugi::xml_node& узел, const QString& надпись, Piece&& кусок) {
    // The label waits for the first child with text, so a group whose children are all empty
    // leaves no trace. номер counts only children with text, which keeps the separators right when
    // the first child is empty.
    bool начата = false;
    int номер = 0;
    дочерние(узел, [&](const pugi::xml_node& c, const QString& имя) {
        const QString значение = nodeText(c);
        if (значение.isEmpty())
            return;
        if (!начата) {
            добавитьПункт(текст, надпись);
            начата = true;
        }
        // Pieces are appended directly, without a line break, so the whole group stays on the line
        // of its label.
        текст += кусок(c, имя, значение, номер++);
    });
}

// The pieces of a group whose children give their text behind a label of their own; other
// children give nothing.
struct КусокГруппы {
    const char16_t* имя;
    const char* надпись;
};
// The pieces are copied into a vector because an initializer_list does not own its elements, while
// the returned lambda must. A child with an unlisted name yields an empty piece, though its text
// still brings out the group's label.
auto кускиПоИменам(std::initializer_list<КусокГруппы> куски) {
    return [список = std::vector<КусокГруппы>(куски)](const pugi::xml_node&, const QString& n, const QString& t, int) {
        for (const КусокГруппы& к : список)
            if (n == QStringView(к.имя))
                return QString::fromUtf8(к.надпись) + t;
        return QString();
    };
}

// Blanks at both ends removed (the Trim of the lists of names).
QString безПробеловПоКраям(const QString& s) {
    // Only the plain blank is cut; tabs and line breaks stay, unlike with QString::trimmed. For a
    // text of blanks alone b reaches e and the result is empty.
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == u' ')
        ++b;
    while (e > b && s.at(e - 1) == u' ')
        --e;
    return s.mid(b, e - b);
}

}  // namespace

namespace {

// The labels of the document's items after its code.
const char* надписьДокумента(const QString& имя) {
    static const КусокГруппы надписи[] = {
        {u"Name", " Наименование документа: "},
        {u"Series", " Серия документа: "},
        {u"Number", " Номер документа: "},
        {u"Date", " Дата выдачи (подписания) документа: "},
        {u"IssueOrgan", " Организация, выдавшая документ. Автор документа: "},
        {u"Desc", " Особые отметки: "},
    };
    for (const КусокГруппы& н : надписи)
        if (имя == QStringView(н.имя))
            return н.надпись;
    return nullptr;
}

}  // namespace

QString ОписаниеДокумента(const pugi::xml_node& документ, const НаборСправочников* справочники) {
    QString текст;
    // Empty values are not filtered here: a listed child without text still gives its label,
    // whereas ДокументXML leaves such a child out.
    дочерние(документ, [&](const pugi::xml_node& c, const QString& имя) {
        const QString значение = nodeText(c);
        if (имя == u"CodeDocument")
            добавитьПункт(текст, QStringLiteral(" Код документа: ") + значение + u'/' +
                                     ТекстКлассификатора(значение, QStringLiteral("dAllDocuments"), справочники));
        else if (const char* надпись = надписьДокумента(имя))
            добавитьПункт(текст, QString::fromUtf8(надпись) + значение);
    });
    return текст;
}

QString ДокументXML(const pugi::xml_node& документ) {
    QString фрагмент;
    дочерние(документ, [&](const pugi::xml_node& c, const QString& имя) {
        const QString значение = nodeText(c);
        if (значение.isEmpty())
            return;
        // Only the code element changes its name; the other listed elements keep theirs, and
        // unlisted ones are dropped.
        if (имя == u"CodeDocument")
            фрагмент += элемент(QStringLiteral("Code_Document"), значение);
        else if (имя == u"Name" || имя == u"Series" || имя == u"Number" || имя == u"Date" || имя == u"IssueOrgan" ||
                 имя == u"Desc")
            фрагмент += элемент(имя, значение);
    });
    return фрагмент;
}

QString ОписаниеОбременения(const pugi::xml_node& обременение, const НаборСправочников* справочники) {
    QString текст;
    дочерние(обременение, [&](const pugi::xml_node& c, const QString& имя) {
        const QString значение = nodeText(c);
        if (имя == u"Name") {
            if (!значение.isEmpty())
                добавитьПункт(текст, QStringLiteral(" Содержание ограничения (обременения) прав: ") + значение);
        } else if (имя == u"Type") {
            // The return leaves the lambda for this child only; the walk goes on with the next
            // one.
            if (значение.isEmpty())
                return;
            QString пункт = QStringLiteral(" Код обременения: ") + значение;
            // The prohibition takes its fixed wording without a classifier lookup. For other codes
            // the slash and text are added only if the classifier knows the code, so an unknown
            // one stands alone.
            if (значение == кодЗапрета) {
                пункт += u'/' + текстЗапрета;
            } else {
                const QString t = ТекстКлассификатора(значение, QStringLiteral("dEncumVVText"), справочники);
                if (!t.isEmpty())
                    пункт += u'/' + t;
            }
            добавитьПункт(текст, пункт);
        } else if (имя == u"AccountNumber") {
            if (!значение.isEmpty())
                добавитьПункт(текст, QStringLiteral(" Учетный номер зоны: ") + значение);
        } else if (имя == u"CadastralNumberRestriction") {
            if (!значение.isEmpty())
                добавитьПункт(текст, QStringLiteral(" Кадастровый номер ЗУ, в пользу которого установлен сервитут: ") +
                                         значение);
        } else if (имя == u"Document") {
            // The document's own line breaks are kept, so it spreads over several lines as one
            // item.
            const QString документ = ОписаниеДокумента(c, справочники);
            if (!документ.isEmpty())
                добавитьПункт(текст, документ);
        } else if (имя == u"OwnersRestrictionInFavorem") {
            группа(текст, c, QStringLiteral(" Лица, в пользу которых ограничиваются (обременяются) права: "),
                   [](const pugi::xml_node& лицо, const QString& n, const QString& t, int номер) {
                       // The first holder follows the label after a blank, later ones after a
                       // comma: " A, B".
                       QString кусок = номер == 0 ? QStringLiteral(" ") : QStringLiteral(", ");
                       if (n != u"Person")
                           return кусок + t;
                       // Each part of a person is added with a blank before it, so "A" and "B"
                       // give " A B", and trimming removes the leading blank.
                       QString имена;
                       дочерние(лицо, [&](const pugi::xml_node& часть, const QString&) {
                           имена += u' ' + nodeText(часть);
                       });
                       return кусок + безПробеловПоКраям(имена);
                   });
        } else if (имя == u"Duration") {
            группа(текст, c, QStringLiteral(" Срок действия ограничения (обременения) права: "),
                   кускиПоИменам({{u"Started", "Дата возникновения ограничения (обременения) прав "},
                                  {u"Stopped", " Дата прекращения ограничения (обременения) прав "},
                                  {u"Term", " Продолжительность "}}));
        } else if (имя == u"Registration") {
            группа(текст, c, QStringLiteral(" Государственная регистрация ограничения (обременения) права: "),
                   кускиПоИменам({{u"RegNumber", "Номер государственной регистрации "},
                                  {u"RegDate", " Дата государственной регистрации "}}));
        }
    });
    return текст;
}

// Fewer children are carried over than in the text form: the zone number, the holders, the
// duration and the registration have no counterpart here.
QString ОбременениеXML(const pugi::xml_node& обременение) {
    QString фрагмент;
    дочерние(обременение, [&](const pugi::xml_node& c, const QString& имя) {
        const QString значение = nodeText(c);
        if (имя == u"Name") {
            if (!значение.isEmpty())
                фрагмент += элемент(QStringLiteral("Name"), значение);
        } else if (имя == u"Type") {
            if (значение.isEmpty())
                return;
            if (значение != кодЗапрета) {
                фрагмент += элемент(QStringLiteral("Type"), значение);
                return;
            }
            // The fragment holds only the children already passed, so just a Name standing before
            // the Type can be found.
            const qsizetype начало = фрагмент.indexOf(QStringLiteral("<Name>"));
            const qsizetype конец = начало < 0 ? -1 : фрагмент.indexOf(QStringLiteral("</Name>"), начало);
            if (конец >= 0) {
                // "<Name>" is 6 characters long, so left(начало + 6) keeps the opening tag and
                // mid(конец) resumes at the closing one; only the content between them is
                // exchanged. The fixed wording goes in unescaped, which works because it contains
                // no markup characters.
                фрагмент = фрагмент.left(начало + 6) + текстЗапрета + фрагмент.mid(конец);
                фрагмент += элемент(QStringLiteral("Type"), кодЗапрета);
            } else {
                // Without an earlier Name the wording is added as a new one, and the type written
                // is 022099000000, not the prohibition code.
                фрагмент += элемент(QStringLiteral("Name"), текстЗапрета) +
                            элемент(QStringLiteral("Type"), QStringLiteral("022099000000"));
            }
        } else if (имя == u"CadastralNumberRestriction") {
            if (!значение.isEmpty())
                фрагмент += элемент(QStringLiteral("CadastralNumber_Restriction"), значение);
        } else if (имя == u"Document") {
            const QString документ = ДокументXML(c);
            if (документ.isEmpty())
                return;
            // The document's elements follow on a new line without a wrapper of their own, and the
            // break is left out when nothing precedes them.
            if (!фрагмент.isEmpty())
                фрагмент += crlf;
            фрагмент += документ;
        }
    });
    // The wrapper is added only round actual content, so an element with nothing to carry over
    // gives an empty string and not an empty tag pair.
    return фрагмент.isEmpty() ? QString() : QStringLiteral("<Encumbrance>") + фрагмент + QStringLiteral("</Encumbrance>");
}
