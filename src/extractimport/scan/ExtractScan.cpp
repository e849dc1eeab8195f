/*
 * Walks an extract once and records where its parcels, land records, building geometry and
 * document-level elements lie, so that one object can later be cut out by its byte range and
 * parsed alone. ИсточникИзвлечения settles the encoding and tries the byte-level reader; when that
 * refuses, the scan is reset and libxml2 reads the same text from its start. Both readers drive a
 * Сканер, which keeps a stack of open elements and writes into one СканИзвлечения. Offsets count
 * from the start of the file, or of the UTF-8 text held in memory, and are valid only against that
 * same source.
 */
#include <QFile>
#include <QStringDecoder>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <cstring>
#include <functional>
#include <string_view>

#include "extractimport/scan/ExtractScan.h"

#include "extractimport/scan/ExtractByteScan.h"
#include "platform/FailureText.h"

namespace {

using Имя = std::string_view;
using Атрибут = ПриемникБайтовогоЧтения::Атрибут;

// A name as written: no prefix and this local name.
bool имяКакНаписано(Имя prefix, Имя local, Имя name) { return prefix.empty() && local == name; }

QString текст(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QString полноеИмя(Имя prefix, Имя local) { return prefix.empty() ? текст(local) : текст(prefix) + u':' + текст(local); }

// What an open element means to the scan; at its end tag this decides which list receives the end
// offset. Нет marks an element kept on the stack only for its name, depth and child count.
enum class Роль { Нет, Участок, Потомок, Земельный, Образуемый, ОКС, ЭлементОКС, Документный };

// One open element. The two names are views into the reader's memory, so they must be moved
// through перенестиИмена when the window shifts. индекс is the place in the list that роль
// selects, not a pointer, because those lists may reallocate while the element is open.
struct Рамка {
    Имя local;
    Имя prefix;
    int детей = 0;       // element children started so far
    int порядок = 0;     // this element's place among its parent's element children (from 1)
    Роль роль = Роль::Нет;
    size_t индекс = 0;
};

// An object whose descendants are still being tested. It stays in m_open from its start tag to its
// end tag, and objects may nest, so one element can be tested against several of them.
struct Открытый {
    Роль роль;
    size_t индекс;
    int глубина;
    bool имяНайдено = false;  // the Name attribute, or the first Name child, has been seen
};

// What a text being gathered becomes when its element ends.
enum class Захват { Нет, Имя, Номер };

// Names of the document-level elements the importers read.
constexpr Имя документные[] = {"Certification_Doc", "CertificationDoc", "OMSPoints", "SpatialData",
                               "spatial_data",      "Coord_System",     "CoordSystems", "Bounds",
                               "Zones", "zones_and_territories_boundaries", "subject_boundaries",
                               "municipal_boundaries", "inhabited_locality_boundaries", "coastline_boundaries"};

// What the scan gathers from the elements and texts of the document, whichever reader gives
// them: the byte-level one, or libxml2's (Разбор) for a text the first one leaves.
class Сканер final : public ПриемникБайтовогоЧтения {
public:
    explicit Сканер(СканИзвлечения& скан) : m_scan(скан) {}

    // The attribute array is borrowed for this call alone: атрибут reads through it, so every
    // value needed has to be copied out before returning. A false result makes the byte-level
    // reader give up, and the text then goes to libxml2.
    bool началоЭлемента(Имя local, Имя prefix, const Атрибут* attributes, int nb, qint64 начало) override {
        m_attributes = attributes;
        m_nb = nb;
        начатьЭлемент(local, prefix, начало);
        return !m_refused;
    }
    void конецЭлемента(qint64 конец) override { закончитьЭлемент(конец); }
    // Text is decoded only while a capture or the block number is open. Both conditions change at
    // start and end tags alone, so the answer holds for a whole run of text.
    bool нуженТекст() const override { return m_capture != Захват::Нет || m_blockDepth >= 0; }
    // m_frames is the only place where views outlive an event; the other strings gathered here are
    // copied into QString.
    void перенестиИмена(const std::function<std::string_view(std::string_view)>& перенести) override {
        for (Рамка& рамка : m_frames) {
            рамка.local = перенести(рамка.local);
            рамка.prefix = перенести(рамка.prefix);
        }
    }
    // Appends, because one value may come in pieces, split by a comment, a CDATA section or a
    // chunk border. The two tests are independent: the same text may belong both to an object's
    // capture and to the block number.
    void текст(std::string_view s) override {
        if (m_capture != Захват::Нет)
            m_captureText.append(::текст(s));
        if (m_blockDepth >= 0)
            m_scan.номерКварталаСтрочный.append(::текст(s));
    }
    // The element open where the reading stands ("prefix:name"); empty outside the root.
    QString открытыйЭлемент() const {
        return m_frames.empty() ? QString() : полноеИмя(m_frames.back().prefix, m_frames.back().local);
    }

private:
    // The value of an attribute without prefix of the element being started; one that would
    // not read as written refuses the byte-level reading.
    QString атрибут(Имя name, bool* есть = nullptr) {
        for (int i = 0; i < m_nb; ++i) {
            const Атрибут& a = m_attributes[i];
            if (a.префикс.empty() && a.имя == name) {
                if (есть)
                    *есть = true;
                // The raw value holds a reference, a tab or a line end and would differ from the
                // decoded one. The flag takes effect when началоЭлемента returns.
                if (!a.простое)
                    m_refused = true;
                return ::текст(a.значение);
            }
        }
        // есть separates a missing attribute from an empty one, which the returned string alone
        // would not show.
        if (есть)
            *есть = false;
        return {};
    }

    // The default branch stands for Образуемый. An entry with Роль::ОКС must not come here, as it
    // has no object of this type. The reference holds only until the list grows.
    ОбъектИзвлечения& объект(const Открытый& o) {
        switch (o.роль) {
        case Роль::Участок: return m_scan.участки[o.индекс];
        case Роль::Потомок: return m_scan.потомки[o.индекс];
        case Роль::Земельный: return m_scan.земельные[o.индекс];
        default: return m_scan.образуемые[o.индекс];
        }
    }

    // One text is gathered at a time, and the first request wins until the element at глубина
    // closes. The owner is copied, since m_open may change in the meantime.
    void захватить(Захват что, const Открытый& o, int глубина) {
        if (m_capture != Захват::Нет)
            return;
        m_capture = что;
        m_captureOwner = o;
        m_captureDepth = глубина;
        m_captureText.clear();
    }

    // Order matters here. The element is first tested against the objects already open and only
    // then opened as an object itself, so it never counts as its own descendant. Its frame is
    // pushed last, so m_frames.back() is the parent throughout.
    void начатьЭлемент(Имя local, Имя prefix, qint64 начало) {
        // The root has depth 0, since its own frame is not on the stack yet.
        const int глубина = static_cast<int>(m_frames.size());
        Рамка рамка;
        рамка.local = local;
        рамка.prefix = prefix;
        if (!m_frames.empty())
            рамка.порядок = ++m_frames.back().детей;

        if (глубина == 0) {
            m_scan.корень = полноеИмя(prefix, local);
            m_scan.версияКорня = атрибут("Version", &m_scan.естьВерсияКорня);
        } else if (глубина == 1 && имяКакНаписано(prefix, local, "eDocument") && !m_scan.естьEDocument) {
            // Only the first eDocument directly under the root counts; a later one cannot change
            // the version.
            m_scan.естьEDocument = true;
            m_scan.версияEDocument = атрибут("Version", &m_scan.естьВерсияEDocument);
        } else if (глубина == 2 && имяКакНаписано(prefix, local, "Flat") &&
                   имяКакНаписано(m_frames[1].prefix, m_frames[1].local, "Realty")) {
            // Matches the path root/Realty/Flat by depth, whatever the root is called.
            m_scan.естьПомещение = true;
        }

        // The number of the cadastral block, the first one only.
        if (prefix.empty() && !m_blockSeen[0] && local == "Cadastral_Block") {
            // Each of the three spellings has its own flag. It is set even when the attribute is
            // missing, so a later block does not supply the number instead.
            m_blockSeen[0] = true;
            m_scan.номерКварталаСтарый = атрибут("CadastralNumber");
        } else if (prefix.empty() && !m_blockSeen[1] && local == "CadastralBlock") {
            m_blockSeen[1] = true;
            m_scan.номерКвартала = атрибут("CadastralNumber");
        } else if (prefix.empty() && !m_blockSeen[2] && local == "cadastral_number" && !m_frames.empty() &&
                   имяКакНаписано(m_frames.back().prefix, m_frames.back().local, "cadastral_block")) {
            m_blockSeen[2] = true;
            // This number is element text, not an attribute. A depth of 0 or more keeps нуженТекст
            // true until the element at that depth closes.
            m_blockDepth = глубина;
        }

        // The tests of the open objects on this descendant.
        for (Открытый& o : m_open) {
            // A building's entry carries a placeholder index of 0, which would point объект at an
            // unrelated list.
            if (o.роль == Роль::ОКС)
                continue;
            ОбъектИзвлечения& об = объект(o);
            // Level 1 is a direct child. For an object at depth 3, an element at depth 6 has level
            // 3, and предок(1, …) looks at m_frames[4], the object's child on the way down. k must
            // stay below the level, because the element's own frame is not pushed yet. Both имя
            // and предок ignore prefixes.
            const int уровень = глубина - o.глубина;
            auto имя = [&](Имя n) { return local == n; };
            auto предок = [&](int k, Имя n) { return m_frames[o.глубина + k].local == n; };
            if (уровень == 1) {
                if (имя("Entity_Spatial") || имя("EntitySpatial"))
                    об.геометрия = true;
                else if (имя("SubParcels"))
                    об.естьЧасти = true;
                else if (имя("CompositionEZ"))
                    об.естьСоставЕЗП = true;
                // имяНайдено is already true when the object had a Name attribute, so the
                // attribute wins over a child, and the first child wins over later ones.
                if (имя("Name") && !o.имяНайдено) {
                    o.имяНайдено = true;
                    захватить(Захват::Имя, o, глубина);
                }
                // A forming_parcel has its number in a child's text. естьНомер is set at the start
                // tag, before the text is known, so a second nominal_number is not read.
                if (o.роль == Роль::Образуемый && имяКакНаписано(prefix, local, "nominal_number") && !об.естьНомер) {
                    об.естьНомер = true;
                    захватить(Захват::Номер, o, глубина);
                }
            } else if (уровень == 3) {
                // The element between Contours and the geometry may have any name; the same goes
                // for the SubParcels and CompositionEZ tests below.
                if (предок(1, "Contours") && (имя("Entity_Spatial") || имя("EntitySpatial") || имя("entity_spatial")))
                    об.геометрия = true;
                if (предок(1, "SubParcels") && (имя("Entity_Spatial") || имя("EntitySpatial")))
                    об.частиСКоординатами = true;
                if (предок(1, "CompositionEZ") && имя("EntitySpatial"))
                    об.записиСКоординатами = true;
                // Accepts cad_number only on the path land_record/object/common_data/cad_number,
                // with no prefix on the last three names. The first one found gives the number.
                if (o.роль == Роль::Земельный && !об.естьНомер && имяКакНаписано(prefix, local, "cad_number") &&
                    имяКакНаписано(m_frames[o.глубина + 1].prefix, m_frames[o.глубина + 1].local, "object") &&
                    имяКакНаписано(m_frames[o.глубина + 2].prefix, m_frames[o.глубина + 2].local, "common_data")) {
                    об.естьНомер = true;
                    захватить(Захват::Номер, o, глубина);
                }
            } else if (уровень == 4) {
                // порядок == 1 admits only geometry under the first element child of
                // contours_location; geometry under its later children does not set the flag here.
                if (предок(1, "contours_location") && m_frames[o.глубина + 2].порядок == 1 &&
                    (имя("Entity_Spatial") || имя("EntitySpatial") || имя("entity_spatial")))
                    об.геометрия = true;
            }
        }

        // A new object of a list, a building's spatial element, a document-level element.
        auto новый = [&](std::vector<ОбъектИзвлечения>& список, Роль роль) {
            // The record is added at the start tag with its end offset still open;
            // закончитьЭлемент fills that in through рамка.индекс. Parcels and offspring take
            // their number from an attribute, the other two kinds from a descendant's text.
            ОбъектИзвлечения об;
            об.диапазон.начало = начало;
            if (роль == Роль::Участок || роль == Роль::Потомок)
                об.номер = атрибут("CadastralNumber", &об.естьНомер);
            bool естьИмя = false;
            const QString имя = атрибут("Name", &естьИмя);
            // The value must be exactly "02". Without a Name attribute the flag stays false until
            // a Name child is captured.
            об.ЕЗП = естьИмя && имя == u"02";
            список.push_back(об);
            рамка.роль = роль;
            рамка.индекс = список.size() - 1;
            m_open.push_back({роль, рамка.индекс, глубина, естьИмя});
        };
        // A prefixed name opens no object, unlike the document-level names further down, which are
        // compared by local name alone.
        if (prefix.empty()) {
            if (local == "Parcel") {
                новый(m_scan.участки, Роль::Участок);
            } else if (local == "OffspringParcel") {
                новый(m_scan.потомки, Роль::Потомок);
                // Grows in step with потомки: entry i names the parent element of потомки[i], or
                // is empty when that element is the root.
                m_scan.родителиПотомков.push_back(
                    m_frames.empty() ? QString() : полноеИмя(m_frames.back().prefix, m_frames.back().local));
            } else if (local == "land_record") {
                новый(m_scan.земельные, Роль::Земельный);
            } else if (local == "forming_parcel") {
                новый(m_scan.образуемые, Роль::Образуемый);
            } else if (local == "Building" || local == "Construction" || local == "Uncompleted") {
                // A building gets no record of its own. Its number and start wait in members until
                // a spatial child turns up, and a building without one leaves nothing in the scan.
                рамка.роль = Роль::ОКС;
                m_buildingNumber = атрибут("CadastralNumber");
                m_buildingStart = начало;
                m_open.push_back({Роль::ОКС, 0, глубина, true});
            } else if ((local == "Entity_Spatial" || local == "EntitySpatial") && !m_frames.empty() &&
                       m_frames.back().роль == Роль::ОКС) {
                // One entry per spatial element directly under the building, holding two ranges
                // that are completed at different times: элемент at this element's end tag, объект
                // at the building's.
                ЭлементОКС э;
                э.номер = m_buildingNumber;
                э.объект.начало = m_buildingStart;
                э.элемент.начало = начало;
                m_scan.элементыОКС.push_back(э);
                рамка.роль = Роль::ЭлементОКС;
                рамка.индекс = m_scan.элементыОКС.size() - 1;
            }
        }
        // Only the outermost document-level element is recorded: a Coord_System inside
        // CoordSystems is covered by the range of the latter. Elements that already have a role
        // are passed over.
        if (рамка.роль == Роль::Нет && m_documentDepth < 0) {
            for (Имя n : документные) {
                if (local != n)
                    continue;
                ЭлементДокумента э;
                э.имя = полноеИмя(prefix, local);
                // At depth 2 the element gets both a parent and the root as grandparent; at depth
                // 1 it gets the root as parent and предок stays empty.
                if (глубина >= 1)
                    э.родитель = полноеИмя(m_frames[глубина - 1].prefix, m_frames[глубина - 1].local);
                if (глубина >= 2)
                    э.предок = полноеИмя(m_frames[глубина - 2].prefix, m_frames[глубина - 2].local);
                э.диапазон.начало = начало;
                m_scan.документные.push_back(э);
                рамка.роль = Роль::Документный;
                рамка.индекс = m_scan.документные.size() - 1;
                m_documentDepth = глубина;
                break;
            }
        }
        m_frames.push_back(рамка);
    }

    // The frame is popped before the depth is taken, so глубина equals the depth the element had
    // at its start tag: with three frames open, the closing one gets 2. The comparisons with the
    // stored depths below rely on this.
    void закончитьЭлемент(qint64 конец) {
        if (m_frames.empty())
            return;
        const Рамка рамка = m_frames.back();
        m_frames.pop_back();
        const int глубина = static_cast<int>(m_frames.size());
        if (глубина == m_blockDepth)
            m_blockDepth = -1;
        // The text goes to the object by its index, not to the element being closed. For a Name it
        // settles only ЕЗП, and the comparison is exact, so spaces around 02 count as a
        // difference.
        if (m_capture != Захват::Нет && глубина == m_captureDepth) {
            ОбъектИзвлечения& об = объект(m_captureOwner);
            if (m_capture == Захват::Имя)
                об.ЕЗП = m_captureText == u"02";
            else
                об.номер = m_captureText;
            m_capture = Захват::Нет;
        }
        switch (рамка.роль) {
        case Роль::Участок: m_scan.участки[рамка.индекс].диапазон.конец = конец; break;
        case Роль::Потомок: m_scan.потомки[рамка.индекс].диапазон.конец = конец; break;
        case Роль::Земельный: m_scan.земельные[рамка.индекс].диапазон.конец = конец; break;
        case Роль::Образуемый: m_scan.образуемые[рамка.индекс].диапазон.конец = конец; break;
        case Роль::ЭлементОКС: m_scan.элементыОКС[рамка.индекс].элемент.конец = конец; break;
        case Роль::ОКС:
            // The spatial elements of one building share its start offset, so this one end tag
            // completes them all; with none recorded, the loop changes nothing.
            for (ЭлементОКС& э : m_scan.элементыОКС)
                if (э.объект.начало == m_buildingStart && э.объект.конец < 0)
                    э.объект.конец = конец;
            break;
        case Роль::Документный:
            m_scan.документные[рамка.индекс].диапазон.конец = конец;
            // Lets the next document-level element be recorded again.
            m_documentDepth = -1;
            break;
        case Роль::Нет: break;
        }
        // The innermost object is last in m_open, and its depth tells whether the closing element
        // is that object or just something inside it.
        if (!m_open.empty() && m_open.back().глубина == глубина)
            m_open.pop_back();
    }

    СканИзвлечения& m_scan;
    const Атрибут* m_attributes = nullptr;
    int m_nb = 0;
    // Once set it is not cleared, so a Сканер serves one attempt only.
    bool m_refused = false;
    std::vector<Рамка> m_frames;
    std::vector<Открытый> m_open;
    Захват m_capture = Захват::Нет;
    Открытый m_captureOwner{};
    // Has a meaning only while m_capture is not Нет.
    int m_captureDepth = -1;
    QString m_captureText;
    QString m_buildingNumber;
    qint64 m_buildingStart = -1;
    int m_documentDepth = -1;
    // In order: Cadastral_Block, CadastralBlock, and cadastral_number inside cadastral_block.
    bool m_blockSeen[3] = {false, false, false};
    int m_blockDepth = -1;  // the depth of the block number being read
};

// libxml2 passes a null prefix for a name without one, and a string_view must not be built from a
// null pointer.
Имя имяИз(const xmlChar* s) { return s ? Имя(reinterpret_cast<const char*>(s)) : Имя(); }

// libxml2's SAX reader (no network, no DTD, no entity of the document's own) feeding the scan:
// for the texts the byte-level reading leaves, and to tell what is wrong with a damaged file.
class Разбор {
public:
    Разбор(СканИзвлечения& скан, qint64 bom) : m_scan(скан), m_bom(bom), m_scanner(скан) {}

    // Feeds the text to a push parser chunk by chunk, stopping at the first chunk that leaves it
    // not well-formed. The callbacks run inside xmlParseChunk and fill the scan as it goes.
    bool разобрать(const std::function<qint64(char*, qint64)>& читать, bool перекодирован) {
        xmlSAXHandler sax;
        // Callbacks left null are not called, so no element tree is built. The SAX2 mark is needed
        // for libxml2 to use the namespace-aware callbacks and serror.
        std::memset(&sax, 0, sizeof sax);
        sax.initialized = XML_SAX2_MAGIC;
        sax.startElementNs = &Разбор::начало;
        sax.endElementNs = &Разбор::конец;
        sax.characters = &Разбор::символы;
        sax.cdataBlock = &Разбор::символы;
        sax.serror = &Разбор::ошибка;
        m_ctxt = xmlCreatePushParserCtxt(&sax, this, nullptr, 0, nullptr);
        if (!m_ctxt)
            return false;
        int options = XML_PARSE_NONET;
        // Converted text is UTF-8 whatever its declaration says.
        if (перекодирован)
            options |= XML_PARSE_IGNORE_ENC;
        xmlCtxtUseOptions(m_ctxt, options);
        // Chunks of 64 KB: the push reader slows down on much larger ones.
        std::vector<char> буфер(64 * 1024);
        bool конецФайла = false;
        while (!конецФайла) {
            const qint64 n = читать(буфер.data(), static_cast<qint64>(буфер.size()));
            // Zero and a negative count both finish the text. The last call then has length 0 and
            // the terminate flag, which makes libxml2 check that the document is complete.
            конецФайла = n <= 0;
            // Must be set before the parse call, because причина runs inside it and uses the flag
            // to tell a cut file from damage in the middle.
            m_конецДанных = конецФайла;
            if (xmlParseChunk(m_ctxt, буфер.data(), n > 0 ? static_cast<int>(n) : 0, конецФайла ? 1 : 0) != 0 ||
                !m_ctxt->wellFormed)
                break;
        }
        const bool хорошо = m_ctxt->wellFormed && !m_scan.корень.isEmpty();
        // Errors that are not fatal, such as an undeclared namespace prefix, leave wellFormed set;
        // whatever was noted for them is dropped here.
        if (хорошо)
            m_scan.ошибка = {};
        else if (m_scan.ошибка.isNull())
            m_scan.ошибка.reason = m_scan.корень.isEmpty() ? QStringLiteral("Файл пуст или не содержит XML-документа")
                                                            : QStringLiteral("Нарушена разметка XML");
        // A DOCTYPE with entities makes the reader keep them in a document of its own, which
        // the context does not free.
        if (m_ctxt->myDoc)
            xmlFreeDoc(m_ctxt->myDoc);
        m_ctxt->myDoc = nullptr;
        xmlFreeParserCtxt(m_ctxt);
        m_ctxt = nullptr;
        return хорошо;
    }

private:
    // The offset in the text of the parser's current place.
    qint64 место() const {
        // consumed counts the bytes already dropped from the parser's buffer, and cur - base those
        // passed within it. With a mark of 3 bytes, 1000 consumed and 24 passed, the place is
        // 1027.
        const xmlParserInputPtr in = m_ctxt->input;
        return m_bom + static_cast<qint64>(in->consumed) + static_cast<qint64>(in->cur - in->base);
    }
    // The offset of the "<" of the start tag just read: the parser stands at its ">" or
    // "/>", and no "<" can occur inside a tag.
    qint64 началоТега() const {
        const xmlParserInputPtr in = m_ctxt->input;
        const xmlChar* p = in->cur;
        while (p > in->base && *p != '<')
            --p;
        return m_bom + static_cast<qint64>(in->consumed) + static_cast<qint64>(p - in->base);
    }

    static void начало(void* ctx, const xmlChar* local, const xmlChar* prefix, const xmlChar*, int, const xmlChar**,
                       int nbAttributes, int, const xmlChar** attributes) {
        auto* self = static_cast<Разбор*>(ctx);
        self->m_attributes.clear();
        for (int i = 0; i < nbAttributes; ++i) {
            // libxml2 gives five pointers per attribute: local name, prefix, namespace URI, and
            // the start and end of the value. The value is not null-terminated, so its length is
            // a[4] - a[3]. It is already decoded, which is why простое keeps its default of true.
            const xmlChar** a = attributes + 5 * i;
            Атрибут атрибут;
            атрибут.префикс = имяИз(a[1]);
            атрибут.имя = имяИз(a[0]);
            атрибут.значение = Имя(reinterpret_cast<const char*>(a[3]), static_cast<size_t>(a[4] - a[3]));
            self->m_attributes.push_back(атрибут);
        }
        // The parser stands at the tag's ">" or "/>", unless the data ended inside the tag.
        const xmlParserInputPtr in = self->m_ctxt->input;
        self->m_тегНеЗавершен = !(in->cur < in->end && (*in->cur == '>' || *in->cur == '/'));
        // The result can be ignored: a refusal comes only from an attribute that is not простое,
        // and none is made here.
        self->m_scanner.началоЭлемента(имяИз(local), имяИз(prefix), self->m_attributes.data(), nbAttributes,
                                       self->началоТега());
    }
    static void конец(void* ctx, const xmlChar*, const xmlChar*, const xmlChar*) {
        auto* self = static_cast<Разбор*>(ctx);
        // Once an element has ended, the one around it is open again, and its start tag was
        // complete.
        self->m_тегНеЗавершен = false;
        self->m_scanner.конецЭлемента(self->место());
    }
    static void символы(void* ctx, const xmlChar* ch, int len) {
        auto* self = static_cast<Разбор*>(ctx);
        if (self->m_scanner.нуженТекст())
            self->m_scanner.текст(Имя(reinterpret_cast<const char*>(ch), static_cast<size_t>(len)));
    }
    static void ошибка(void* ctx, xmlErrorPtr error) {
        auto* self = static_cast<Разбор*>(ctx);
        // The first fatal error, else the first error, is the one told.
        if (!error || error->level < XML_ERR_ERROR || (!self->m_scan.ошибка.isNull() && !self->m_fatalPending))
            return;
        // With error, error, fatal in turn, the first error is kept, the second is dropped here,
        // and the fatal one replaces the first and clears m_fatalPending, after which nothing more
        // is taken.
        if (!self->m_scan.ошибка.isNull() && error->level != XML_ERR_FATAL)
            return;
        self->m_fatalPending = error->level != XML_ERR_FATAL;
        self->m_scan.ошибка.line = error->line;
        // libxml2 puts the column of a parser error in int2.
        self->m_scan.ошибка.column = error->int2;
        self->m_scan.ошибка.reason = self->причина(error->code);
    }

    // What the reader met, in the user's words: the cases a cut or damaged file brings, told
    // by the parser's error code and what was open at the time.
    QString причина(int код) const {
        const QString открытый = m_scanner.открытыйЭлемент();
        // An element whose start tag the data cut off is named as far as it was read.
        const QString незакрыт =
            QStringLiteral("Преждевременный конец файла: элемент <%1%2 не закрыт")
                .arg(открытый, m_конецДанных && m_тегНеЗавершен ? QStringLiteral("…") : QStringLiteral(">"));
        // Character and encoding errors keep their own wording even when the data ends inside an
        // element. XML_ERR_NAME_REQUIRED is not among them, so in a cut file it is told as an
        // unclosed element.
        const bool знак = код == XML_ERR_INVALID_CHAR || код == XML_ERR_INVALID_CHARREF ||
                          код == XML_ERR_INVALID_DEC_CHARREF || код == XML_ERR_INVALID_HEX_CHARREF ||
                          код == XML_ERR_INVALID_ENCODING;
        // The data ended inside an element: a file cut short, whatever the parser stood in.
        if (m_конецДанных && !открытый.isEmpty() && !знак)
            return незакрыт;
        switch (код) {
        case XML_ERR_DOCUMENT_EMPTY:
        case XML_ERR_DOCUMENT_END:
            // The three outcomes go by how far the reading got: no root seen, an element still
            // open, or the root closed and something following it.
            if (m_scan.корень.isEmpty())
                return QStringLiteral("Файл пуст или не содержит XML-документа");
            if (!открытый.isEmpty())
                return незакрыт;
            return QStringLiteral("После конца документа есть лишние данные");
        case XML_ERR_TAG_NOT_FINISHED:
        case XML_ERR_LTSLASH_REQUIRED:
            return открытый.isEmpty() ? QStringLiteral("Преждевременный конец файла") : незакрыт;
        case XML_ERR_TAG_NAME_MISMATCH:
            return открытый.isEmpty()
                       ? QStringLiteral("Закрывающий тег не соответствует открытому элементу")
                       : QStringLiteral("Закрывающий тег не соответствует открытому элементу <%1>").arg(открытый);
        case XML_ERR_GT_REQUIRED:
        case XML_ERR_LT_REQUIRED:
        case XML_ERR_ATTRIBUTE_NOT_STARTED:
        case XML_ERR_ATTRIBUTE_NOT_FINISHED:
        case XML_ERR_ATTRIBUTE_WITHOUT_VALUE:
        case XML_ERR_LITERAL_NOT_FINISHED:
        case XML_ERR_LITERAL_NOT_STARTED:
            return QStringLiteral("Тег не завершен или записан с ошибкой");
        case XML_ERR_INVALID_CHAR:
        case XML_ERR_INVALID_CHARREF:
        case XML_ERR_INVALID_DEC_CHARREF:
        case XML_ERR_INVALID_HEX_CHARREF:
        case XML_ERR_INVALID_ENCODING:
        case XML_ERR_NAME_REQUIRED:
            return QStringLiteral("Недопустимый символ");
        case XML_ERR_UNKNOWN_ENCODING:
        case XML_ERR_UNSUPPORTED_ENCODING:
            return QStringLiteral("Неизвестная кодировка файла");
        case XML_ERR_ATTRIBUTE_REDEFINED:
            return QStringLiteral("Атрибут повторен в одном теге");
        case XML_ERR_UNDECLARED_ENTITY:
            return QStringLiteral("Неизвестная ссылка на сущность");
        default:
            return QStringLiteral("Нарушена разметка XML");
        }
    }

    СканИзвлечения& m_scan;
    // The parser is fed from after the mark and does not count it, so it is added to each offset.
    qint64 m_bom;
    Сканер m_scanner;
    xmlParserCtxtPtr m_ctxt = nullptr;
    // Holds views into libxml2's memory, good only during the start callback that filled it.
    std::vector<Атрибут> m_attributes;
    bool m_fatalPending = true;  // no fatal error told yet
    bool m_конецДанных = false;  // the last chunk, the end of the data, is being read
    bool m_тегНеЗавершен = false;  // the element started last has no ">" yet (the data ended in it)
};

// The scan of a UTF-8 text by the byte-level reading (`читать` runs it); false (and the scan
// emptied) when it leaves the text to libxml2.
bool прочитатьПобайтно(СканИзвлечения& скан, const std::function<bool(Сканер&)>& читать) {
    // The scanner writes straight into скан, so after a refusal the half-filled lists must be
    // thrown away, or the libxml2 pass would append the same objects again.
    Сканер сканер(скан);
    if (читать(сканер) && !скан.корень.isEmpty()) {
        скан.прочитан = true;
        скан.ошибка = {};
        return true;
    }
    скан = СканИзвлечения();
    return false;
}

}  // namespace

// The closing period is added only when the message has none: "X" and "X." both come out as "X."
// between the two fixed sentences.
QString ТекстОшибкиФормата(const XmlError& ошибка) {
    QString текст = ошибка.message().trimmed();
    if (!текст.isEmpty() && !текст.endsWith(u'.'))
        текст += u'.';
    return QStringLiteral("Обнаружены ошибки в формате файла. ") + текст + QStringLiteral(" Файл не был открыт.");
}

// The result is never null; a failure shows in the scan's прочитан and ошибка. Text in another
// encoding is converted in memory, while the rest is scanned from the file, first by bytes if
// asked for and then by libxml2.
std::unique_ptr<ИсточникИзвлечения> ИсточникИзвлечения::изФайла(const QString& path, ЧтениеСкана чтение, qint64 окно) {
    auto источник = std::unique_ptr<ИсточникИзвлечения>(new ИсточникИзвлечения);
    источник->m_path = path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        источник->m_scan.ошибка.reason =
            СПодробностями(QStringLiteral("Не удалось открыть файл \"%1\"").arg(path), file.errorString());
        return источник;
    }
    // peek leaves the file position at the start, so readAll below still gets the whole file.
    const QByteArray начало = file.peek(1024);
    if (!xmlBytesEncoding(начало).isEmpty()) {
        // Another encoding: converted once, read from memory.
        const QByteArray всё = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            источник->m_scan.ошибка.reason =
                СПодробностями(QStringLiteral("Не удалось прочитать файл \"%1\"").arg(path), file.errorString());
            return источник;
        }
        источник->сканировать(&всё, чтение);
        return источник;
    }
    // The mark is skipped when reading but counted in the offsets, which therefore fit the file as
    // it is and can be passed to seek.
    if (начало.startsWith("\xEF\xBB\xBF"))
        источник->m_bom = 3;
    if (чтение == ЧтениеСкана::Побайтно && file.seek(источник->m_bom)) {
        const ЧтениеБайт читать = [&](char* data, qint64 size) { return file.read(data, size); };
        источник->m_bytewise = прочитатьПобайтно(источник->m_scan, [&](Сканер& сканер) {
            return БайтовоеЧтениеXml(читать, окно, источник->m_bom, false, сканер);
        });
        if (источник->m_bytewise)
            return источник;
    }
    // The byte-level attempt may have moved the position, so libxml2 has to be put back to the
    // start of the text.
    file.seek(источник->m_bom);
    Разбор разбор(источник->m_scan, источник->m_bom);
    источник->m_scan.прочитан = разбор.разобрать([&](char* data, qint64 size) { return file.read(data, size); }, false);
    // A failed read ends the parse just as the end of the file does, so a parse that raised no
    // complaint is still turned into a failure here.
    if (file.error() != QFileDevice::NoError && источник->m_scan.ошибка.isNull()) {
        источник->m_scan.прочитан = false;
        источник->m_scan.ошибка.reason =
            СПодробностями(QStringLiteral("Не удалось прочитать файл \"%1\"").arg(path), file.errorString());
    }
    return источник;
}

std::unique_ptr<ИсточникИзвлечения> ИсточникИзвлечения::изБайт(const QByteArray& bytes, ЧтениеСкана чтение) {
    auto источник = std::unique_ptr<ИсточникИзвлечения>(new ИсточникИзвлечения);
    источник->сканировать(&bytes, чтение);
    return источник;
}

// Makes m_text the UTF-8 text that all offsets refer to, then scans it from memory. весь is used
// only during the call.
void ИсточникИзвлечения::сканировать(const QByteArray* весь, ЧтениеСкана чтение) {
    m_inMemory = true;
    const QByteArray кодировка = xmlBytesEncoding(*весь);
    if (кодировка.isEmpty()) {
        // The mark is cut off rather than counted, which is why both readers below start from
        // offset 0.
        m_text = весь->startsWith("\xEF\xBB\xBF") ? весь->mid(3) : *весь;
    } else {
        // Decoded whole and without state: a character cut at the end shows, not vanishes.
        QStringDecoder decoder(кодировка.constData(), QStringConverter::Flag::Stateless);
        if (!decoder.isValid()) {
            m_scan.ошибка.reason = QStringLiteral("Неподдерживаемая кодировка \"%1\"").arg(QString::fromLatin1(кодировка));
            return;
        }
        QString text = decoder.decode(*весь);
        // A byte-order mark that survived decoding would stand before the XML declaration and
        // shift the offsets.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        m_text = text.toUtf8();
    }
    if (чтение == ЧтениеСкана::Побайтно && !m_text.isEmpty()) {
        // After a conversion the declaration still names the old encoding while the bytes are
        // UTF-8, so the reader is told not to refuse over it. An empty text skips this step and
        // gets its error from the libxml2 pass.
        m_bytewise = прочитатьПобайтно(m_scan, [&](Сканер& сканер) {
            return БайтовоеЧтениеXml(m_text.constData(), m_text.size(), 0, !кодировка.isEmpty(), сканер);
        });
        if (m_bytewise)
            return;
    }
    qint64 прочитано = 0;
    Разбор разбор(m_scan, 0);
    m_scan.прочитан = разбор.разобрать(
        [&](char* data, qint64 size) {
            // Gives 0 once the text is used up, which ends the parse. 150000 bytes with a buffer
            // of 65536 come as 65536, 65536, 18928 and 0.
            const qint64 n = std::min<qint64>(size, m_text.size() - прочитано);
            std::memcpy(data, m_text.constData() + прочитано, static_cast<size_t>(n));
            прочитано += n;
            return n;
        },
        !кодировка.isEmpty());
}

// The end offset is exclusive, so 100 to 140 gives 40 bytes. Outside memory the file is opened
// anew for each call and must not have changed since the scan. An unset range or a failed open or
// seek gives an empty array.
QByteArray ИсточникИзвлечения::байты(const ДиапазонБайт& диапазон) const {
    if (!диапазон.задан())
        return {};
    if (m_inMemory)
        return m_text.mid(диапазон.начало, диапазон.конец - диапазон.начало);
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(диапазон.начало))
        return {};
    return file.read(диапазон.конец - диапазон.начало);
}

// One index runs over both lists: with 3 first and 2 second objects, k = 3 is вторые[0], while k =
// 5 or -1 gives an empty document. изВторых is only ever set to true, so the caller has to start
// it at false.
XmlDocument ИсточникИзвлечения::объектИндекса(const std::vector<ОбъектИзвлечения>& первые,
                                             const std::vector<ОбъектИзвлечения>& вторые, int k, bool* изВторых) const {
    const int числоПервых = static_cast<int>(первые.size());
    if (k >= 0 && k < числоПервых)
        return прочитать(первые[static_cast<size_t>(k)].диапазон);
    if (k >= числоПервых && k - числоПервых < static_cast<int>(вторые.size())) {
        if (изВторых)
            *изВторых = true;
        return прочитать(вторые[static_cast<size_t>(k - числоПервых)].диапазон);
    }
    return {};
}

// Parcels are numbered first, offspring after them.
XmlDocument ИсточникИзвлечения::участокИндекса(int k, bool* потомок) const {
    return объектИндекса(m_scan.участки, m_scan.потомки, k, потомок);
}

// The bytes of one element carry no XML declaration, which in XML means UTF-8, and that holds for
// the file and for m_text alike.
XmlDocument ИсточникИзвлечения::прочитать(const ДиапазонБайт& диапазон) const {
    XmlDocument документ;
    const QByteArray bytes = байты(диапазон);
    if (bytes.isEmpty())
        документ.loadText(QString());
    else
        документ.loadBytes(bytes);
    return документ;
}

XmlDocument ИсточникИзвлечения::прочитатьВесь() const {
    XmlDocument документ;
    // A source made by изБайт has no path, so its document can come only from m_text.
    if (m_inMemory)
        документ.loadText(QString::fromUtf8(m_text));
    else
        документ.loadFile(m_path);
    return документ;
}
