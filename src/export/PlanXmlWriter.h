#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "export/AttachedPaths.h"
#include "export/ExportDocument.h"
#include "export/PointTablesXml.h"
#include "export/SchemaTree.h"

class PlanDocument;
class SchemaModel;
class TextGrid;

// What the document says about itself.
struct PlanXmlOptions {
    QString guid;  // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"
    QString nameSoftware;
    QString versionSoftware;
};

// The name and version this program writes into its documents.
QString softwareName();
QString softwareVersion();

// Writes the plan's electronic document of the generation in force (PlanGeneration.h: root
// "MP", Version "08" or "06"; "STD_MP" of generation 4) from the
// plan model and the XML paths of the current description: item 8 of the field records
// (several paths separated by blanks), item 10 of the column records (below the table's row
// element). What the paths cannot say is written here:
// - the instances of the formed, changed and refined plot sections each become one element
//   of their own (NewParcel, ChangeParcel, ExistParcel, NewSubParcel); a refined plot by the
//   kind of refinement chosen (the plot itself or as a single land use, a neighbour, a
//   neighbour whose area changes), its paths moved below that element where the schema has
//   them, and a value the chosen kind has no place for is named as a problem;
// - several paths of one field below one element share its words (family name, first name,
//   patronymic; a name and an address split at the first comma); paths below different
//   elements are alternatives, the one below the section's element first;
// - a field or a cell holding XML text (a document, an address, a customer written by their
//   editors) is grafted in as a subtree, renamed into an older generation's own names
//   (FragmentNames.h); a hidden column of such texts fills its row element;
// - a column with several paths writes into the one whose branch its row already holds, a
//   column of classifier codes chooses the branch by its code; a table whose own element
//   repeats (a client, an attached file) writes one such element a row;
// - an area goes into Area with its unit and, after "±", its inaccuracy; a list of numbers
//   into the repeated child of its element;
// - point tables become the spatial elements (PointTablesXml.h).
// Nothing is written for an empty value; a value with a classifier becomes its code; a
// required element that allows one value only is written with it.
class PlanXmlWriter {
public:
    PlanXmlWriter(const PlanDocument& plan, const SchemaModel& schema);
    // The document; nothing when the progress below stopped it.
    std::unique_ptr<ExportDocument> write(const PlanXmlOptions& options);
    // Told the section instances written and their number after each; its false stops the
    // writing.
    void setProgress(std::function<bool(int done, int total)> progress) { m_progress = std::move(progress); }
    // The folder the document is written into: attached files below it are named relative to
    // it when the plan asks for relative paths ("XMLПутьЗаменить").
    void setFolder(const QString& folder) { m_folder = folder; }

    // The element the instances of a section map onto ("/MP/Package/FormParcels/NewParcel"),
    // "" for a section whose instances share the document's elements.
    static QString instancePath(int section);

private:
    struct Instance {
        int section = -1;
        int instance = 0;
        QString path;
        pugi::xml_node node;
        // The table of the instance's parts when it has rows, and the path it writes.
        int partsField = -1;
        QString partsPath;
    };

    void writeInstance(int section, int instance);
    // A required element whose schema allows one value only (the unit of an area) gets it.
    void addFixedValues(pugi::xml_node element, const QString& path);
    // Elements left without any content that the schema lets out are left out.
    void removeEmptyOptional(pugi::xml_node element, const QString& path);
    void writeField(Instance& inst, int d);
    void writeTable(Instance& inst, int d, const QStringList& paths);
    void writePointTable(Instance& inst, int d, const QString& path, const TextGrid& grid);
    // How the point table of field d is read in the instance: the pieces of an adjacent refined
    // plot's boundary in open pieces, every other table in closed rings.
    ЧтениеКонтуровТочек readingOf(const Instance& inst, int d) const;
    // An area field (a formed plot's, a refined plot's, a formed part's) whose area or admissible
    // error its own points do not give (ЗамечаниеПоляПлощади: the parent's area an extract left, a
    // figure never computed again) is named with both figures; a point table the writing of its
    // points names a problem of is not compared.
    void checkStoredArea(const Instance& inst, int d, const QString& value, const ExportOrigin& origin);
    void writeValue(Instance& inst, const QString& path, const QString& value, const ExportOrigin& origin);
    void writeInto(pugi::xml_node parent, const QString& parentPath, const QString& name, const QString& value,
                   const ExportOrigin& origin);
    bool graftText(pugi::xml_node target, const QString& targetPath, const QString& text, const ExportOrigin& origin);
    pugi::xml_node place(Instance& inst, const QString& path, bool freshLast);
    QString chooseAlternative(const Instance& inst, const QStringList& paths) const;
    // The element a refined plot maps onto, by the kind of refinement chosen for it.
    QString refinedPlotPath(int instance) const;
    QString codeOf(const QString& value, const QString& classifier) const;
    // The code of a plot's coordinate system left empty in its hidden field: the one the source
    // data's table of systems gives the system chosen for the plot; "" for other fields.
    QString systemCodeOf(const Instance& inst, int d) const;
    // The parts of a value whose words several paths share (the engineer's surname, first name
    // and patronymic; a legal entity's name and address) as the record editor's record holds
    // them, while the field still says what the record does; empty otherwise.
    QStringList partsFromRecord(int d, const QString& value) const;
    // One cell of a table row below its row element.
    void writeCell(pugi::xml_node rowNode, const QString& rowPath, const QString& columnPath, QString value, int c,
                   const ExportOrigin& cell);

    // The parts of a plot (PlanXmlParts.cpp): each row of the parts table becomes the part
    // element of the kind its type column names, the part's contours come from the part point
    // tables by designation, and the fields that describe a single part are left to it.
    void findPartsTable(Instance& inst) const;
    bool writtenWithParts(const Instance& inst, int d) const;
    void writePartsTable(Instance& inst, int d, const QString& path);
    bool writePartSpatial(const Instance& inst, pugi::xml_node part, const QString& partPath, const QString& base);
    static void partsTakePlotSystem(pugi::xml_node root);

    // A refined neighbour (PlanXmlNeighbour.cpp): its point and border tables go where the
    // kind of refinement of its border (the field of the kinds 1 to 4) says; its coordinate
    // system onto every spatial element written.
    bool isNeighbour(const Instance& inst) const;
    QString neighbourKind(int instance) const;
    QString neighbourPath(const Instance& inst, int d, const QStringList& paths) const;
    bool neighbourLeavesOut(const Instance& inst, int d) const;
    void writeNeighbourBorder(Instance& inst);

    // The name an attached file is written with (pathInPackage); a file that is not there is
    // named as a problem of its field, and so is a second file at a path another file has (the
    // archive takes one), which keeps the document from being written.
    QString attachedFileName(const QString& stored, const ExportOrigin& origin);
    // The path the document names a file by: where the package puts it, in the folder of
    // «Имя вложенной папки в ZIP-архиве» ("Images/Чертеж.pdf"); for a single point there its
    // name alone, or its path relative to the document's folder when the plan asks for relative
    // paths and the file lies below it.
    QString pathInPackage(const QString& path) const;
    // The attached files of a grafted document's text named by pathInPackage.
    void nameGraftedFiles(pugi::xml_node node);
    void writeAppliedFile(pugi::xml_node element, const QString& stored, const ExportOrigin& origin);
    PointTablesXml::Settings pointSettings() const;

    const PlanDocument& m_plan;
    const SchemaModel& m_schema;
    QString m_folder;
    bool m_relativePaths = false;
    QString m_attachmentFolder;  // "XMLВложПапка" as typed
    // The paths the document names its attached files by, a file each (while a document is written).
    std::optional<ПутиВложенийВыгрузки> m_attachedPaths;
    std::function<bool(int, int)> m_progress;
    SchemaTree m_tree;
    ExportDocument* m_document = nullptr;
    pugi::xml_node m_root;
    QString m_rootPath;  // "/MP"
    bool m_cut = false;
    bool m_partPaths = false;  // the description gives the paths of the parts' values
    // The point tables written so far (element numbers): whether a point that cannot be read or a
    // gap was named in each.
    QHash<int, bool> m_pointTableProblems;
};

// The field paths of item 8 as absolute paths of the document of the generation in force
// ("/MP" + each path).
QStringList fieldPaths(int d);
