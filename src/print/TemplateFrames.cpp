/*
 * Lists the text boxes of an OpenDocument file with their text, alternative text and size in
 * millimetres. ПрочитатьНадписи opens the package and hands content.xml to НадписиСодержимого,
 * which parses it, checks the nesting depth and lets walk descend from office:body. For each frame
 * or shape, walk takes size and titles through describe and text through boxText, which passes
 * paragraphs on to collectText. The helpers append to an output argument, so boxes come out in
 * document order.
 */
#include <QFileInfo>
#include <QRegularExpression>

#include <pugixml.hpp>

#include "print/TemplateFrames.h"

#include "platform/OdfPackage.h"
#include "xml/XmlDocument.h"

namespace {

// The text of a paragraph-like element: its characters, <text:s/> as blanks, <text:tab/> as a
// tab, <text:line-break/> as a line break; frames nested in it are not its text.
void collectText(const pugi::xml_node& node, QString& out) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // White space in a paragraph counts as one blank wherever it stands, as the
            // suite reads it; blanks meant to stay are written as <text:s/>.
            QString text = QString::fromUtf8(child.value());
            text.replace(QRegularExpression(QStringLiteral("[ \\t\\r\\n]+")), QStringLiteral(" "));
            // `out` carries over from earlier nodes and paragraphs, so blanks collapse across
            // element borders too: "a " followed by a span holding " b" gives "a b".
            if (text.startsWith(u' ') && (out.isEmpty() || out.endsWith(u' ') || out.endsWith(u'\n')))
                text.remove(0, 1);
            out += text;
            continue;
        }
        if (child.type() != pugi::node_element)
            continue;
        const QString name = QString::fromUtf8(child.name());
        if (name == QStringLiteral("text:s")) {
            const int count = child.attribute("text:c").as_int(1);
            // A missing text:c means one blank; zero or a negative count is raised to one as well.
            out += QString(std::max(count, 1), u' ');
        } else if (name == QStringLiteral("text:tab")) {
            out += u'\t';
        } else if (name == QStringLiteral("text:line-break")) {
            out += u'\n';
        } else if (name == QStringLiteral("draw:frame") || name.startsWith(QStringLiteral("svg:")) ||
                   name == QStringLiteral("office:annotation") || name == QStringLiteral("text:note")) {
            continue;
        } else {
            // Spans, links and other inline elements are transparent: their characters belong to
            // the paragraph.
            collectText(child, out);
        }
    }
}

// The paragraphs directly inside a box (through lists and sections, not through other boxes).
void boxText(const pugi::xml_node& node, QString& out) {
    // Paragraphs are joined without a separator, so "AB" and "CD" in two paragraphs read "ABCD".
    // Elements not named here, tables among them, add nothing.
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const QString name = QString::fromUtf8(child.name());
        if (name == QStringLiteral("text:p") || name == QStringLiteral("text:h"))
            collectText(child, out);
        else if (name == QStringLiteral("text:list") || name == QStringLiteral("text:list-item") ||
                 name == QStringLiteral("text:section") || name == QStringLiteral("text:list-header"))
            boxText(child, out);
    }
}

// draw:frame is missing here because walk handles it first, and so is draw:g, so that walk
// descends into a group and finds the boxes in it.
bool isShape(const QString& name) {
    static const QStringList shapes = {
        QStringLiteral("draw:rect"),         QStringLiteral("draw:custom-shape"), QStringLiteral("draw:ellipse"),
        QStringLiteral("draw:circle"),       QStringLiteral("draw:polygon"),      QStringLiteral("draw:regular-polygon"),
        QStringLiteral("draw:caption"),      QStringLiteral("draw:path"),         QStringLiteral("draw:polyline")};
    return shapes.contains(name);
}

// A missing child or attribute reads as an empty string in pugixml, which leaves an empty title
// and a size of 0.
void describe(const pugi::xml_node& node, НадписьДокумента& box) {
    box.заголовок = QString::fromUtf8(node.child("svg:title").text().get());
    box.описание = QString::fromUtf8(node.child("svg:desc").text().get());
    box.ширинаМм = ДлинаВМм(QString::fromUtf8(node.attribute("svg:width").value()));
    box.высотаМм = ДлинаВМм(QString::fromUtf8(node.attribute("svg:height").value()));
}

void walk(const pugi::xml_node& node, QList<НадписьДокумента>& boxes) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const QString name = QString::fromUtf8(child.name());
        if (name == QStringLiteral("draw:frame")) {
            const pugi::xml_node textBox = child.child("draw:text-box");
            if (textBox) {
                НадписьДокумента box;
                describe(child, box);
                // A box that grows with its text may carry only a minimum size, on the inner
                // element, so that is used when the frame gives none.
                if (box.ширинаМм == 0)
                    box.ширинаМм = ДлинаВМм(QString::fromUtf8(textBox.attribute("fo:min-width").value()));
                if (box.высотаМм == 0)
                    box.высотаМм = ДлинаВМм(QString::fromUtf8(textBox.attribute("fo:min-height").value()));
                boxText(textBox, box.текст);
                boxes.append(box);
                // Runs after the append, so an outer box precedes the boxes nested in it.
                walk(textBox, boxes);  // frames inside the box are boxes of their own
            }
            // A frame without a text box, such as a picture, is passed over together with its
            // content.
            continue;
        }
        if (isShape(name)) {
            НадписьДокумента box;
            describe(child, box);
            boxText(child, box.текст);
            // A shape counts as a box when it holds text or, like a spreadsheet's box, names
            // itself in its alternative text.
            if (!box.текст.isEmpty() || !box.заголовок.isEmpty() || !box.описание.isEmpty())
                boxes.append(box);
            continue;
        }
        walk(child, boxes);
    }
}

}  // namespace

// Splits the text into a leading number and a unit and scales by the unit: "6.69in" gives 6.69 *
// 25.4, about 169.9. Empty text or a malformed number gives 0; a minus sign is kept.
double ДлинаВМм(const QString& length) {
    const QString t = length.trimmed();
    int i = 0;
    // For "2em" this takes "2e", and the loop below steps back to "2", leaving "em" as the unit;
    // "1e1cm" keeps its exponent and gives 100.
    while (i < t.size() && (t[i].isDigit() || t[i] == u'.' || t[i] == u'-' || t[i] == u'+' || t[i] == u'e' ||
                            t[i] == u'E'))
        ++i;
    // "e" may open a unit ("em") rather than an exponent: step back over it.
    while (i > 0 && (t[i - 1] == u'e' || t[i - 1] == u'E'))
        --i;
    bool ok = false;
    const double value = t.left(i).toDouble(&ok);
    if (!ok)
        return 0;
    const QString unit = t.mid(i).trimmed().toLower();
    if (unit == QStringLiteral("mm"))
        return value;
    if (unit == QStringLiteral("cm"))
        return value * 10;
    if (unit == QStringLiteral("in") || unit == QStringLiteral("inch"))
        return value * 25.4;
    if (unit == QStringLiteral("pt"))
        return value * 25.4 / 72;
    if (unit == QStringLiteral("pc"))
        return value * 25.4 / 6;
    if (unit == QStringLiteral("px"))
        return value * 25.4 / 96;
    // Reached by a number without a unit and by units not listed, such as "%" or "em".
    return 0;
}

std::optional<QList<НадписьДокумента>> НадписиСодержимого(const QByteArray& content, QString* error) {
    // parse_ws_pcdata keeps text nodes made of blanks alone, which pugixml drops by default;
    // without it the blank between two spans would vanish and their words would run together.
    pugi::xml_document document;
    // No DTDs, no entities beyond the predefined ones: pugixml never reads anything else.
    const pugi::xml_parse_result parsed =
        document.load_buffer(content.constData(), static_cast<size_t>(content.size()),
                             pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!parsed) {
        if (error)
            *error = QStringLiteral("Содержимое документа повреждено: %1 (позиция %2).")
                         .arg(QString::fromUtf8(parsed.description()))
                         .arg(parsed.offset);
        return std::nullopt;
    }
    // Has to come before walk, which like boxText and collectText recurses with the nesting of the
    // elements and would use up the stack on a very deep document.
    if (!ВложенностьДопустима(document)) {
        if (error)
            *error = QStringLiteral("Содержимое документа повреждено: %1.").arg(ПричинаГлубокойВложенности());
        return std::nullopt;
    }
    QList<НадписьДокумента> boxes;
    // Without an office:body this is a null node and the result is an empty list, which is a
    // success and differs from nullopt.
    walk(document.document_element().child("office:body"), boxes);
    return boxes;
}

std::optional<QList<НадписьДокумента>> ПрочитатьНадписи(const QString& путь, QString* error,
                                                         bool* электроннаяТаблица) {
    const std::unique_ptr<OdfPackage> package = OdfPackage::open(путь, error);
    if (!package)
        return std::nullopt;
    // Set as soon as the package opens, so it holds even if the content then fails to read; if
    // opening fails the caller's value stays.
    if (электроннаяТаблица)
        *электроннаяТаблица = package->isSpreadsheet();
    const std::optional<QByteArray> content = package->part(QStringLiteral("content.xml"), error);
    if (!content)
        return std::nullopt;
    // Kept apart from `error` so that the parse message can be wrapped with the file name; open
    // and part write to `error` directly.
    QString contentError;
    std::optional<QList<НадписьДокумента>> boxes = НадписиСодержимого(*content, &contentError);
    if (!boxes && error)
        *error = QStringLiteral("Файл \"%1\": %2").arg(QFileInfo(путь).fileName(), contentError);
    return boxes;
}
