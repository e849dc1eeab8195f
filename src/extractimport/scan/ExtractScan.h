#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

#include "xml/XmlDocument.h"

// One pass over an extract or plan of territory, which may run to hundreds of megabytes,
// without holding it whole: a SAX reader (no network, no DTD, no entity of the document's
// own) checks that the file is well-formed and gathers what the recognition, the choosers
// and the importers need to find their way: the root and its versions, the parcels with
// their numbers and the tests the choosers make, the spatial elements of buildings, and the
// document-level elements the importers read. Each object keeps its byte range, from which
// it is read as a small document of its own (ИсточникИзвлечения::прочитать).
//
// Names: the recognition and the lists use names as the document writes them (a prefixed
// "ns:Parcel" is no "Parcel"); the tests inside an object use local names, as the node
// tests of the importers do.

struct ДиапазонБайт {
    qint64 начало = -1;
    qint64 конец = -1;
    bool задан() const { return начало >= 0 && конец > начало; }
};

// A parcel of the lists ("Parcel", "OffspringParcel"; "land_record", "forming_parcel" of
// the lower-case schemas) with its own number and tests.
struct ОбъектИзвлечения {
    QString номер;       // CadastralNumber, or the number element of the lower-case schemas
    bool естьНомер = false;
    ДиапазонБайт диапазон;
    bool геометрия = false;             // ЕстьГеометрия
    bool естьЧасти = false;             // a "SubParcels" child
    bool частиСКоординатами = false;    // one of its parts has a geometry child (ЕстьКоординаты)
    bool естьСоставЕЗП = false;         // a "CompositionEZ" child
    bool записиСКоординатами = false;   // one of its entries has an "EntitySpatial" child
    bool ЕЗП = false;                   // ЭтоЕЗП
};

// A spatial element of a building, construction or unfinished object ("Building/
// EntitySpatial" and the like), with its object's number.
struct ЭлементОКС {
    QString номер;
    ДиапазонБайт объект;
    ДиапазонБайт элемент;
};

// A document-level element the importers read: certificates, survey points, the block
// boundary, coordinate systems, bounds and zones; its name, its parent's and grandparent's
// names as written.
struct ЭлементДокумента {
    QString имя;
    QString родитель;
    QString предок;
    ДиапазонБайт диапазон;
};

struct СканИзвлечения {
    bool прочитан = false;
    XmlError ошибка;
    QString корень;
    bool естьВерсияКорня = false;
    QString версияКорня;
    bool естьEDocument = false;   // a child of the root named "eDocument"
    bool естьВерсияEDocument = false;
    QString версияEDocument;
    bool естьПомещение = false;   // the root's "Realty" holds a "Flat"
    std::vector<ОбъектИзвлечения> участки;       // "Parcel"
    std::vector<ОбъектИзвлечения> потомки;       // "OffspringParcel"
    std::vector<ОбъектИзвлечения> земельные;     // "land_record"
    std::vector<ОбъектИзвлечения> образуемые;    // "forming_parcel"
    std::vector<ЭлементОКС> элементыОКС;
    std::vector<ЭлементДокумента> документные;
    // The parent of each "OffspringParcel" ("Parcels" or "Parcel"), which decides whose
    // number it carries.
    std::vector<QString> родителиПотомков;
    // The number of the cadastral block: the CadastralNumber of the first "Cadastral_Block" and
    // of the first "CadastralBlock", the text of the first "cadastral_block/cadastral_number".
    QString номерКварталаСтарый;
    QString номерКвартала;
    QString номерКварталаСтрочный;
};

// The warning of a file the import could not read: "Обнаружены ошибки в формате файла. ", the
// place and the reason with a full stop, " Файл не был открыт.".
QString ТекстОшибкиФормата(const XmlError& ошибка);

// The file being imported: the scan and the reading of its ranges. UTF-8 files are read
// from the disk range by range; a file in another encoding (Windows-1251, UTF-16...) is
// converted once and its ranges are read from the converted text.
//
// The scan reads the text byte by byte where it can (ExtractByteScan.h), several times faster
// than an XML reader, and gives every text it leaves (and a damaged file) to libxml2's reader;
// both give the same scan.
enum class ЧтениеСкана { Побайтно, ТолькоLibxml };

class ИсточникИзвлечения {
public:
    // Scans a file; a file that cannot be opened reports why (ошибка), like a parse error.
    // A UTF-8 file is read byte by byte through a window of `окно` bytes.
    static constexpr qint64 ОкноЧтения = 4 * 1024 * 1024;
    static std::unique_ptr<ИсточникИзвлечения> изФайла(const QString& path,
                                                       ЧтениеСкана чтение = ЧтениеСкана::Побайтно,
                                                       qint64 окно = ОкноЧтения);
    static std::unique_ptr<ИсточникИзвлечения> изБайт(const QByteArray& bytes,
                                                      ЧтениеСкана чтение = ЧтениеСкана::Побайтно);

    const СканИзвлечения& скан() const { return m_scan; }
    // Whether the scan was read byte by byte (else by libxml2).
    bool побайтно() const { return m_bytewise; }
    const QString& путь() const { return m_path; }

    // The object of a range as a document of its own (names as written); an empty document
    // with its error when the range cannot be read.
    XmlDocument прочитать(const ДиапазонБайт& диапазон) const;
    // The parcel of index k: "Parcel" k, then "OffspringParcel" k - (number of "Parcel"), read
    // as a document of its own; an empty document past both. `потомок` (when given) is set
    // when k names an "OffspringParcel".
    XmlDocument участокИндекса(int k, bool* потомок = nullptr) const;
    // The same over two lists of objects of the scan: item k of `первые`, then of `вторые`.
    XmlDocument объектИндекса(const std::vector<ОбъектИзвлечения>& первые, const std::vector<ОбъектИзвлечения>& вторые,
                              int k, bool* изВторых = nullptr) const;
    // The whole file as one document (for the smaller kinds read whole).
    XmlDocument прочитатьВесь() const;
    // The bytes of a range (UTF-8).
    QByteArray байты(const ДиапазонБайт& диапазон) const;

private:
    void сканировать(const QByteArray* весь, ЧтениеСкана чтение);

    СканИзвлечения m_scan;
    QString m_path;
    QByteArray m_text;       // the UTF-8 text when held in memory
    bool m_inMemory = false;
    qint64 m_bom = 0;        // bytes of a UTF-8 byte-order mark before the text on disk
    bool m_bytewise = false;
};
