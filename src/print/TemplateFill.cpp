#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <string>

#include "print/TemplateFill.h"

#include "app/SymbolText.h"
#include "plan/PlanDescriptions.h"
#include "platform/OdfPackage.h"
#include "print/DocumentPictures.h"
#include "print/OdfXml.h"
#include "print/TemplateFrameSize.h"
#include "print/TemplateFrames.h"
#include "print/TemplateText.h"

QString ТекстДляПечати(const QString& текст) {
    QString s = текст;
    s.replace(QStringLiteral("<ENTER>"), QStringLiteral("\n"), Qt::CaseInsensitive);
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return ТекстССимволами(s);
}

namespace {

constexpr char kRowEnd = '\x1e';
constexpr char kCellEnd = '\x1f';

QString utf(const char* s) { return QString::fromUtf8(s); }
QByteArray bytes(const QString& s) { return s.toUtf8(); }

using odf_xml::isName;
using odf_xml::save;

// The text of a paragraph, of its spans included: <text:s/> as blanks, tabs and line breaks
// as characters; frames and other objects in it are not text.
void paragraphText(const pugi::xml_node& node, QString& out) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            out += utf(c.value());
        } else if (isName(c, "text:s")) {
            out += QString(std::max(1, c.attribute("text:c").as_int(1)), u' ');
        } else if (isName(c, "text:tab")) {
            out += u'\t';
        } else if (isName(c, "text:line-break")) {
            out += u'\n';
        } else if (isName(c, "text:span") || isName(c, "text:a")) {
            paragraphText(c, out);
        }
    }
}

bool isTextPiece(const pugi::xml_node& c) {
    return c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata || isName(c, "text:s") ||
           isName(c, "text:tab") || isName(c, "text:line-break") || isName(c, "text:span") || isName(c, "text:a");
}

// Writes a text before `before` (or at the end when it is null): line breaks and tabs as
// their elements, runs of blanks as <text:s/>.
void insertText(pugi::xml_node parent, pugi::xml_node before, const QString& text) {
    const auto add = [&](const char* name) {
        return before ? parent.insert_child_before(name, before) : parent.append_child(name);
    };
    const auto addText = [&](const QString& run) {
        if (run.isEmpty())
            return;
        pugi::xml_node t = before ? parent.insert_child_before(pugi::node_pcdata, before)
                                  : parent.append_child(pugi::node_pcdata);
        t.set_value(bytes(run).constData());
    };
    QString run;
    for (int i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u'\n' || ch == u'\r') {
            addText(run);
            run.clear();
            add("text:line-break");
        } else if (ch == u'\t') {
            addText(run);
            run.clear();
            add("text:tab");
        } else if (ch == u' ' && (i == 0 || i + 1 == text.size() || text[i + 1] == u' ')) {
            int count = 1;
            while (i + count < text.size() && text[i + count] == u' ')
                ++count;
            addText(run);
            run.clear();
            pugi::xml_node s = add("text:s");
            if (count > 1)
                s.append_attribute("text:c") = count;
            i += count - 1;
        } else {
            run += ch;
        }
    }
    addText(run);
}

// Replaces the text of a paragraph, keeping the frames and other objects anchored in it.
void setParagraphText(pugi::xml_node p, const QString& text) {
    pugi::xml_node first;
    for (pugi::xml_node c = p.first_child(); c;) {
        pugi::xml_node next = c.next_sibling();
        if (isTextPiece(c)) {
            if (!first) {
                first = p.insert_child_before(pugi::node_pcdata, c);
            }
            p.remove_child(c);
        }
        c = next;
    }
    insertText(p, first, text);
    if (first)
        p.remove_child(first);
}

bool hasConstruct(const QString& text) {
    return text.contains(u'<') || text.contains(u'[') || text.contains(u'{');
}

// The template texts with the symbol tags turned into their characters first, so that the
// engine never takes them for labels; the values it puts in are turned afterwards.
QString expand(ШаблонТекста& движок, const QString& text) {
    return ТекстДляПечати(движок.РазвернутьШаблон(1, ТекстДляПечати(text)));
}

void collect(pugi::xml_node node, const char* name, std::vector<pugi::xml_node>& out) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element)
            continue;
        if (isName(c, name))
            out.push_back(c);
        collect(c, name, out);
    }
}

// Scripts, macro bindings and event listeners are never carried into a printed document.
void removeScripts(pugi::xml_node node) {
    for (pugi::xml_node c = node.first_child(); c;) {
        pugi::xml_node next = c.next_sibling();
        if (c.type() == pugi::node_element) {
            if (isName(c, "office:scripts") || isName(c, "office:event-listeners") ||
                isName(c, "script:event-listener") || isName(c, "presentation:event-listener")) {
                node.remove_child(c);
            } else {
                for (pugi::xml_attribute a = c.first_attribute(); a;) {
                    pugi::xml_attribute na = a.next_attribute();
                    const QString value = utf(a.value()).trimmed().toLower();
                    if (value.startsWith(QStringLiteral("vnd.sun.star.script:")) ||
                        value.startsWith(QStringLiteral("macro:")) || value.startsWith(QStringLiteral("javascript:")))
                        c.remove_attribute(a);
                    a = na;
                }
                removeScripts(c);
            }
        }
        c = next;
    }
}

QString mm(double v) { return QString::number(v, 'f', 3) + QStringLiteral("mm"); }

// The column names of the description, lower case.
QSet<QString> columnNames(PlanDescriptions& описания) {
    QSet<QString> names;
    for (int c = 0; c < описания.columnCount(); ++c)
        names.insert(описания.ГрафИмя(c).toLower());
    return names;
}

// Whether a row's text holds a label that names a table column (and no field).
bool rowOfColumnLabels(const QString& text, const QSet<QString>& columns, PlanDescriptions& описания) {
    static const QRegularExpression label(QStringLiteral("<([^<>\\[\\]{}]+)>"));
    static const QRegularExpression digits(QStringLiteral("\\d+$"));
    auto it = label.globalMatch(text);
    while (it.hasNext()) {
        QString name = it.next().captured(1).trimmed();
        name.remove(digits);
        if (name.isEmpty())
            continue;
        if (описания.НомерЗакладки(name) < 0 && columns.contains(name.toLower()))
            return true;
    }
    return false;
}

QString cellText(const pugi::xml_node& cell) {
    QStringList paragraphs;
    std::vector<pugi::xml_node> ps;
    for (pugi::xml_node c = cell.first_child(); c; c = c.next_sibling())
        if (isName(c, "text:p") || isName(c, "text:h"))
            ps.push_back(c);
    for (const pugi::xml_node& p : ps) {
        QString t;
        paragraphText(p, t);
        paragraphs << t;
    }
    return paragraphs.join(u'\n');
}

void setCellText(pugi::xml_node cell, const QString& text) {
    pugi::xml_node first;
    for (pugi::xml_node c = cell.first_child(); c;) {
        pugi::xml_node next = c.next_sibling();
        if (isName(c, "text:p") || isName(c, "text:h")) {
            if (!first)
                first = c;
            else
                cell.remove_child(c);
        }
        c = next;
    }
    if (!first)
        first = cell.append_child("text:p");
    setParagraphText(first, text);
}

bool emptyCell(const QString& t) {
    const QString s = t.trimmed();
    return s.isEmpty() || s == u"-";
}

// A row of column labels repeated for every data row of its table.
void expandRow(pugi::xml_node row, ШаблонТекста& движок) {
    std::vector<pugi::xml_node> cells;
    for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling())
        if (isName(c, "table:table-cell") || isName(c, "table:covered-table-cell"))
            cells.push_back(c);
    QString form = QStringLiteral("{");
    for (size_t i = 0; i < cells.size(); ++i)
        form += ТекстДляПечати(cellText(cells[i])) + QChar(kCellEnd);
    form += QChar(kRowEnd) + QStringLiteral("}");
    const QString result = ТекстДляПечати(движок.РазвернутьШаблон(1, form));
    const QStringList rows = result.split(QChar(kRowEnd));
    pugi::xml_node parent = row.parent();
    for (int r = 0; r + 1 < rows.size(); ++r) {
        const QStringList values = rows[r].split(QChar(kCellEnd));
        bool empty = true;
        for (int i = 0; i < static_cast<int>(cells.size()) && i < values.size(); ++i)
            empty = empty && emptyCell(values[i]);
        if (empty)
            continue;
        pugi::xml_node copy = parent.insert_copy_before(row, row);
        size_t i = 0;
        for (pugi::xml_node c = copy.first_child(); c && i < cells.size(); c = c.next_sibling()) {
            if (!isName(c, "table:table-cell") && !isName(c, "table:covered-table-cell"))
                continue;
            if (isName(c, "table:table-cell"))
                setCellText(c, i < static_cast<size_t>(values.size()) ? values[static_cast<int>(i)] : QString());
            ++i;
        }
    }
    parent.remove_child(row);
}

QString boxText(const pugi::xml_node& box) {
    QString out;
    std::vector<pugi::xml_node> ps;
    collect(box, "text:p", ps);
    for (const pugi::xml_node& p : ps) {
        QString t;
        paragraphText(p, t);
        out += t;
    }
    return out;
}

// The scale line of a picture under its own box: a frame of one line without border just below
// the box, anchored and placed as the box is (a page may hold several boxes, each with its own
// scale). False for a box placed as a character, which has no place of its own to go under.
bool scaleLineUnderBox(pugi::xml_node root, pugi::xml_node frame, const РамкаРисунка& рамка, int number,
                       const QString& text) {
    const QByteArray anchorType = frame.attribute("text:anchor-type").value();
    if (anchorType.isEmpty() || anchorType == "as-char" || !frame.parent())
        return false;
    pugi::xml_node styles = root.child("office:automatic-styles");
    if (!styles)
        styles = root.insert_child_before("office:automatic-styles", root.child("office:body"));
    // The box's own style gives the frame's placing (what its position is relative to); the
    // line draws no border, fill or outline.
    const QString styleName = QStringLiteral("frScaleLine%1").arg(number);
    pugi::xml_node style = styles.append_child("style:style");
    style.append_attribute("style:name") = bytes(styleName).constData();
    style.append_attribute("style:family") = "graphic";
    pugi::xml_node props = style.append_child("style:graphic-properties");
    const char* boxStyle = frame.attribute("draw:style-name").value();
    for (pugi::xml_node own = styles.child("style:style"); own; own = own.next_sibling("style:style"))
        if (std::strcmp(own.attribute("style:name").value(), boxStyle) == 0) {
            if (pugi::xml_attribute parent = own.attribute("style:parent-style-name"))
                style.append_attribute("style:parent-style-name") = parent.value();
            for (pugi::xml_attribute a : own.child("style:graphic-properties").attributes()) {
                const std::string name = a.name();
                if (name.rfind("style:vertical-", 0) == 0 || name.rfind("style:horizontal-", 0) == 0 ||
                    name == "style:wrap" || name == "style:run-through")
                    props.append_attribute(a.name()) = a.value();
            }
        }
    props.append_attribute("fo:border") = "none";
    props.append_attribute("fo:padding") = "0mm";
    props.append_attribute("draw:fill") = "none";
    props.append_attribute("draw:stroke") = "none";
    props.append_attribute("style:shadow") = "none";

    pugi::xml_node line = frame.parent().insert_child_after("draw:frame", frame);
    line.append_attribute("draw:style-name") = bytes(styleName).constData();
    line.append_attribute("draw:name") = bytes(QStringLiteral("Масштаб%1").arg(number)).constData();
    line.append_attribute("text:anchor-type") = anchorType.constData();
    if (pugi::xml_attribute page = frame.attribute("text:anchor-page-number"))
        line.append_attribute("text:anchor-page-number") = page.value();
    line.append_attribute("svg:x") = bytes(mm(рамка.слева)).constData();
    line.append_attribute("svg:y") = bytes(mm(рамка.сверху + рамка.высота + 0.5)).constData();
    line.append_attribute("svg:width") = bytes(mm(рамка.ширина)).constData();
    line.append_attribute("svg:height") = bytes(mm(4.5)).constData();
    if (pugi::xml_attribute z = frame.attribute("draw:z-index"))
        line.append_attribute("draw:z-index") = z.value();
    // The line in 10 pt: it stays within the gap a template leaves between its boxes.
    if (!styles.find_child_by_attribute("style:style", "style:name", "PScaleLine")) {
        pugi::xml_node paragraph = styles.append_child("style:style");
        paragraph.append_attribute("style:name") = "PScaleLine";
        paragraph.append_attribute("style:family") = "paragraph";
        paragraph.append_child("style:text-properties").append_attribute("fo:font-size") = "10pt";
    }
    pugi::xml_node p = line.append_child("draw:text-box").append_child("text:p");
    p.append_attribute("text:style-name") = "PScaleLine";
    insertText(p, {}, text);
    return true;
}

// The room a frame's border and padding take inside it on each side, in millimetres: a
// picture in the frame is drawn within them, so a frame that is to show a picture at its own
// size is made larger by them.
struct КаймаРамки {
    double слева = 0;
    double справа = 0;
    double сверху = 0;
    double снизу = 0;
};

// The width of an ODF border ("0.26mm solid #000000", "none"): its one length.
double ширинаГраницы(const QString& border) {
    for (const QString& part : border.split(u' ', Qt::SkipEmptyParts))
        if (!part.isEmpty() && (part[0].isDigit() || part[0] == u'.'))
            return std::max(0.0, ДлинаВМм(part));
    return 0;
}

КаймаРамки каймаРамки(pugi::xml_node frame, pugi::xml_node content, pugi::xml_node styles) {
    // The graphic style of the frame and those it inherits from, nearest first.
    std::vector<pugi::xml_node> chain;
    QString name = utf(frame.attribute("draw:style-name").value());
    for (int depth = 0; !name.isEmpty() && depth < 10; ++depth) {
        pugi::xml_node found;
        for (pugi::xml_node root : {content, styles})
            for (const char* part : {"office:automatic-styles", "office:styles"})
                for (pugi::xml_node st = root.child(part).child("style:style"); st && !found;
                     st = st.next_sibling("style:style"))
                    if (utf(st.attribute("style:name").value()) == name &&
                        std::strcmp(st.attribute("style:family").value(), "graphic") == 0)
                        found = st;
        if (!found)
            break;
        chain.push_back(found.child("style:graphic-properties"));
        name = utf(found.attribute("style:parent-style-name").value());
    }
    const auto property = [&](const char* side, const char* all) -> QString {
        for (pugi::xml_node props : chain) {
            if (pugi::xml_attribute a = props.attribute(side))
                return utf(a.value());
            if (pugi::xml_attribute a = props.attribute(all))
                return utf(a.value());
        }
        return {};
    };
    const auto side = [&](const char* border, const char* padding) {
        const QString pad = property(padding, "fo:padding");
        return ширинаГраницы(property(border, "fo:border")) + (pad.isEmpty() ? 0.0 : std::max(0.0, ДлинаВМм(pad)));
    };
    return {side("fo:border-left", "fo:padding-left"), side("fo:border-right", "fo:padding-right"),
            side("fo:border-top", "fo:padding-top"), side("fo:border-bottom", "fo:padding-bottom")};
}

}  // namespace

namespace {

// A picture the filled document holds: its part and its bytes.
struct РисунокДокумента {
    QString part;
    QByteArray data;
    QString mediaType;
};

// Each drawing frame of the template whose text begins with a frame word gets its picture,
// placed at its own proportions with the frame's border around it and its scale line under the
// box; a frame that gets none is emptied. The pictures, in order.
QList<РисунокДокумента> вставитьРисунки(pugi::xml_node root, pugi::xml_node stylesRoot, const QStringList& словаРамок,
                                        const ИсточникРисунков& рисунки) {
    QList<РисунокДокумента> pictures;
    std::vector<pugi::xml_node> frames;
    collect(root, "draw:frame", frames);
    int pictureNumber = 0;
    for (pugi::xml_node frame : frames) {
        pugi::xml_node box = frame.child("draw:text-box");
        if (!box)
            continue;
        const QString text = ТекстНадписиДляСравнения(boxText(box));
        QString word;
        for (const QString& w : словаРамок)
            if (!text.isEmpty() && text.startsWith(w.toUpper()))
                word = w;
        if (word.isEmpty() || !рисунки)
            continue;
        РамкаРисунка рамка;
        рамка.слева = ДлинаВМм(utf(frame.attribute("svg:x").value()));
        рамка.сверху = ДлинаВМм(utf(frame.attribute("svg:y").value()));
        рамка.ширина = ДлинаВМм(utf(frame.attribute("svg:width").value()));
        рамка.высота = ДлинаВМм(utf(frame.attribute("svg:height").value()));
        const std::optional<РисунокРамки> picture = рисунки(word, рамка.ширина, рамка.высота);
        if (!picture || picture->данные.isEmpty() || !(picture->ширина > 0) || !(picture->высота > 0)) {
            // A box that gets no picture is emptied: its frame word is no text of the document.
            pugi::xml_node first = box.child("text:p");
            const QByteArray style = first ? QByteArray(first.attribute("text:style-name").value()) : QByteArray();
            while (box.first_child())
                box.remove_child(box.first_child());
            pugi::xml_node empty = box.append_child("text:p");
            if (!style.isEmpty())
                empty.append_attribute("text:style-name") = style.constData();
            continue;
        }
        const QRectF place = ВписатьРисунок(рамка, picture->ширина, picture->высота);
        ++pictureNumber;
        // Every picture gets a part and a frame name of its own.
        const QString part = QStringLiteral("Pictures/picture%1.%2").arg(pictureNumber).arg(picture->расширение);
        pictures.append({part, picture->данные, QStringLiteral("image/") + picture->расширение});
        while (frame.first_child())
            frame.remove_child(frame.first_child());
        const auto set = [&](const char* attribute, const QString& value) {
            if (!frame.attribute(attribute))
                frame.append_attribute(attribute);
            frame.attribute(attribute).set_value(bytes(value).constData());
        };
        // The picture at its own size: the frame around it larger by its border and padding.
        const КаймаРамки кайма = каймаРамки(frame, root, stylesRoot);
        set("draw:name", QStringLiteral("Рисунок%1").arg(pictureNumber));
        set("svg:x", mm(place.x() - кайма.слева));
        set("svg:y", mm(place.y() - кайма.сверху));
        set("svg:width", mm(place.width() + кайма.слева + кайма.справа));
        set("svg:height", mm(place.height() + кайма.сверху + кайма.снизу));
        pugi::xml_node image = frame.append_child("draw:image");
        image.append_attribute("xlink:href") = bytes(part).constData();
        image.append_attribute("xlink:type") = "simple";
        image.append_attribute("xlink:show") = "embed";
        image.append_attribute("xlink:actuate") = "onLoad";
        if (!picture->подпись.isEmpty() && !scaleLineUnderBox(root, frame, рамка, pictureNumber, picture->подпись)) {
            pugi::xml_node anchor = frame.parent();
            while (anchor && !isName(anchor, "text:p") && !isName(anchor, "text:h"))
                anchor = anchor.parent();
            pugi::xml_node line;
            if (anchor) {
                line = anchor.parent().insert_child_after("text:p", anchor);
                if (pugi::xml_attribute style = anchor.attribute("text:style-name"))
                    line.append_attribute("text:style-name") = style.value();
            } else if (pugi::xml_node body = root.child("office:body").child("office:text")) {
                line = body.append_child("text:p");
            }
            if (line)
                insertText(line, {}, picture->подпись);
        }
    }
    return pictures;
}

// The template's text expanded: rows of column labels repeated per data row, every other
// paragraph and heading once.
void развернутьТекст(pugi::xml_node root, ШаблонТекста& движок, PlanDescriptions& описания) {
    // Rows of column labels are repeated per data row; every other paragraph and heading is
    // expanded once. Values put in are never expanded again.
    const QSet<QString> columns = columnNames(описания);
    std::vector<pugi::xml_node> rows;
    collect(root, "table:table-row", rows);
    std::vector<pugi::xml_node> labelRows;
    for (pugi::xml_node row : rows) {
        QString text;
        for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling())
            if (isName(c, "table:table-cell"))
                text += cellText(c);
        if (rowOfColumnLabels(ТекстДляПечати(text), columns, описания))
            labelRows.push_back(row);
    }
    const auto inLabelRow = [&](pugi::xml_node n) {
        for (; n; n = n.parent())
            if (isName(n, "table:table-row"))
                return std::find(labelRows.begin(), labelRows.end(), n) != labelRows.end();
        return false;
    };
    std::vector<pugi::xml_node> paragraphs;
    collect(root, "text:p", paragraphs);
    collect(root, "text:h", paragraphs);
    for (pugi::xml_node p : paragraphs) {
        if (inLabelRow(p))
            continue;
        QString text;
        paragraphText(p, text);
        if (hasConstruct(text) || text.contains(QStringLiteral("<ENTER>"), Qt::CaseInsensitive))
            setParagraphText(p, expand(движок, text));
    }
    for (pugi::xml_node row : labelRows)
        expandRow(row, движок);
}
}  // namespace

bool ЗаполнитьШаблон(const QString& путьШаблона, const QString& путьДокумента, ШаблонТекста& движок,
                     PlanDescriptions& описания, const QStringList& словаРамок, const ИсточникРисунков& рисунки,
                     QString* error) {
    const QString name = QFileInfo(путьШаблона).fileName();
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QString openError;
    std::unique_ptr<OdfPackage> package = OdfPackage::open(путьШаблона, &openError);
    if (!package)
        return fail(openError);
    if (package->isSpreadsheet() || !package->mimeType().contains(QStringLiteral("opendocument.text")))
        return fail(QStringLiteral("Шаблон \"%1\" не является текстовым документом.").arg(name));
    const std::optional<QByteArray> content = package->part(QStringLiteral("content.xml"), &openError);
    if (!content)
        return fail(QStringLiteral("Не удается прочитать шаблон \"%1\": %2").arg(name, openError));
    pugi::xml_document doc;
    if (!odf_xml::load(doc, *content))
        return fail(QStringLiteral("Шаблон \"%1\" поврежден: его содержимое не читается.").arg(name));
    pugi::xml_node root = doc.document_element();
    removeScripts(doc);
    // The template's named styles, read for the borders of its frames.
    pugi::xml_document stylesDoc;
    if (const std::optional<QByteArray> stylesPart = package->part(QStringLiteral("styles.xml")))
        odf_xml::load(stylesDoc, *stylesPart);
    const pugi::xml_node stylesRoot = stylesDoc.document_element();

    // Drawing frames first: their words are no template text.
    const QList<РисунокДокумента> pictures = вставитьРисунки(root, stylesRoot, словаРамок, рисунки);
    развернутьТекст(root, движок, описания);

    // The document: the template's parts but its scripts and manifest, the filled content and
    // the pictures.
    OdfPackageWriter writer(OdfPackageWriter::mediaTypeFor(QStringLiteral("odt")));
    writer.addPart(QStringLiteral("content.xml"), save(doc));
    const QStringList entries = package->archive().entries();
    for (const QString& entry : entries) {
        if (entry == u"mimetype" || entry == u"content.xml" || entry.startsWith(QStringLiteral("META-INF/")) ||
            entry.startsWith(QStringLiteral("Basic/")) || entry.startsWith(QStringLiteral("Scripts/")) ||
            entry.endsWith(u'/'))
            continue;
        if (entry == u"styles.xml" && stylesRoot) {
            removeScripts(stylesDoc);
            writer.addPart(entry, save(stylesDoc));
            continue;
        }
        const std::optional<QByteArray> data = package->part(entry, &openError);
        if (!data)
            return fail(QStringLiteral("Не удается прочитать шаблон \"%1\": %2").arg(name, openError));
        if (entry == u"styles.xml") {
            pugi::xml_document styles;
            if (odf_xml::load(styles, *data)) {
                removeScripts(styles);
                writer.addPart(entry, save(styles));
                continue;
            }
        }
        const bool xml = entry.endsWith(QStringLiteral(".xml"));
        writer.addPart(entry, *data, xml ? QStringLiteral("text/xml") : QString());
    }
    for (const РисунокДокумента& p : pictures)
        writer.addPart(p.part, p.data, p.mediaType);
    QString writeError;
    if (!writer.write(путьДокумента, &writeError))
        return fail(writeError);
    return true;
}
