#pragma once

#include <QList>
#include <QString>

#include <pugixml.hpp>

#include <utility>
#include <vector>

#include "export/ExportDocument.h"
#include "export/PointContours.h"
#include "geometry/DesignationPlaces.h"
#include "plan/GridHelpers.h"
#include "plan/PointCoordinates.h"

class SchemaTree;
class TextGrid;

// The spatial elements of the electronic document from the plan's point tables: the
// contours the contour reading finds (PointContours.h) become rings (SpatialElement) of
// points (SpelementUnit with its ordinate: X, Y, number and prefix of the point, its mean
// square error and how it is fixed); a table of several outer contours becomes one contour
// element each (NewContour with its designation), a table of one its owner's EntitySpatial.
// Border tables (from point, to point, length, description) refer to the points written.
class PointTablesXml {
public:
    PointTablesXml(const SchemaTree& tree, ExportDocument& document) : m_tree(tree), m_document(document) {}

    // How the plan's settings shape the spatial elements: every ring ends with its first
    // point again even where the table leaves it out ("Замыкать контуры в электронном
    // документе"); a border without a description of its passing gets "-" ("Выгружать
    // прочерк в незаполненном описании прохождения частей границ").
    struct Settings {
        bool closeRings = false;
        bool dashForEmptyDefinition = false;
        // The table holds the pieces of an adjacent plot's boundary: its contours are the rings
        // they form (ПараметрыКонтуров::КольцаИзЧастей).
        bool ringsOfPieces = false;
    };
    void setSettings(const Settings& settings) { m_settings = settings; }

    // A table whose columns (records first .. first + count - 1) hold X and Y.
    static bool isPointTable(int first, int count);
    // A grid with at least one row that has coordinates.
    static bool hasPoints(const TextGrid& grid);
    static bool isBorderTable(const QString& path);
    // The cells of the points of a point table that cannot be read (ТочкиТаблицы over its
    // coordinate pairs, its contours read as `reading` says), row by row: an empty text for a
    // coordinate not filled; a blank row inside a ring (a gap) as a cell of column 0. Read as open
    // pieces, the chains of pieces that form no ring go to `chains` when asked. Every row that gives
    // a designation another place than a row before it gave it goes to `doubled` when asked
    // (ОбозначенияВДвухМестах over the same points, each designation column against its own pair).
    static QList<ЯчейкаНеЧисло> unreadablePoints(const TextGrid& grid, int first, int count,
                                                const ЧтениеКонтуровТочек& reading = {},
                                                std::vector<ЦепочкаБезКольца>* chains = nullptr,
                                                std::vector<ДваМестаОбозначения>* doubled = nullptr);
    // Whether the table of that key holds the contours of plots or parts, each enclosing an area.
    static bool holdsAreas(const QString& key);
    // The contours of the table that enclose no area (КонтурыБезПлощади over its X and Y, the
    // pieces of an adjacent plot as the rings they form when `ringsOfPieces`), first and last
    // row each.
    static std::vector<std::pair<int, int>> contoursWithoutArea(const TextGrid& grid, int first, int count,
                                                                bool ringsOfPieces);
    // What the topology of the table's rings finds wrong (ИзъяныКонтуров over its X and Y, read as
    // contoursWithoutArea reads them): rings crossing themselves, contours repeating or overlapping
    // another of their plot.
    static std::vector<ИзъянКонтура> contourFaults(const TextGrid& grid, int first, int count, bool ringsOfPieces);

    // The contours of one part of a plot: those whose designation has `base` as its base
    // ("чзу1" takes "чзу1", "чзу1(2)"); contours without a title row are designated
    // `defaultDesignation`. A null base takes every contour.
    struct PartFilter {
        QString base;
        QString defaultDesignation;
    };

    // Writes the points of the grid below `owner` (path `ownerPath`) for the table step
    // "Contours" or "EntitySpatial"; returns the number of outer contours written.
    int writePoints(pugi::xml_node owner, const QString& ownerPath, const QString& tableStep, const TextGrid& source,
                    int first, int count, const ExportOrigin& origin, const PartFilter& part = {});
    // Writes the points of the grid one by one rather than as rings, below `owner` for the
    // step `step`: a changed stretch of a border (an element per point with its existing and
    // its new ordinate, where the schema repeats the step) or the points of an excluded
    // contour (one element, an existing ordinate per point).
    void writePointList(pugi::xml_node owner, const QString& ownerPath, const QString& step, const TextGrid& grid,
                        int first, int count, const ExportOrigin& origin);
    // Writes the borders of a border table into the spatial elements below `scope` that hold
    // their points.
    void writeBorders(pugi::xml_node scope, const TextGrid& grid, int first, int count, const ExportOrigin& origin);

private:
    struct Columns {
        int name = 1, x = -1, y = -1, oldX = -1, oldY = -1, error = -1, fixing = -1;
    };
    static Columns columnsOf(int first, int count);
    // A ring of the contour's rows; a ring of pieces over its points (КонтурТочек::ряд), each corner
    // once (the point where two pieces meet is not written again).
    void writeRing(pugi::xml_node entity, const QString& entityPath, const TextGrid& grid, const Columns& columns,
                   const КонтурТочек& contour, const ExportOrigin& origin);

    const SchemaTree& m_tree;
    ExportDocument& m_document;
    Settings m_settings;
};

// An element that holds both contours and an EntitySpatial without rings got the coordinate
// system's attributes from fields written for a single contour: they move to every contour.
// A ring of points (SpatialElement, Spatial_Element): the walks over the document skip them.
bool isSpatialRing(const pugi::xml_node& node);

void moveSpatialAttributesToContours(pugi::xml_node root, const SchemaTree& tree);
