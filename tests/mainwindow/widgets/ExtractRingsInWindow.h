#pragma once

#include <QCheckBox>
#include <QList>
#include <QMap>
#include <QMessageBox>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <utility>
#include <vector>

#include "MainWindowOnScreen.h"
#include "editor/widgets/CommandBar.h"
#include "export/ExportFixture.h"
#include "export/Generation8Export.h"
#include "extractimport/widgets/ChoiceDialog.h"
#include "extractimport/widgets/ZoneChoiceDialog.h"
#include "geometry/PlaneGeometry.h"
#include "import/widgets/DefaultStylesDialog.h"
#include "import/widgets/ImportOptionsDialog.h"
#include "mainwindow/widgets/MainWindow.h"
#include "plan/PlanDocument.h"
#include "plan/TextGrid.h"
#include "platform/ScriptedShell.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/StatusBarSink.h"
#include "support/DialogDriver.h"
#include "support/ModalWindows.h"
#include "support/ProgramPlanFile.h"
#include "support/QtPrinters.h"
#include "support/WidgetDriving.h"

// The extracts the window tests of the contour import make, the import through the main window's
// command, and what they read of the plan and of its export.
namespace extract_rings_test {

// A ring as the lower-case extracts write it: its vertices as given and the first again, each
// "ordinate" with its ordinal from 1 (the closing one the next), its number ("num_geopoint") from
// `first` unless 0, and its accuracy.
inline QByteArray многоугольник(const QList<std::pair<double, double>>& vertices, int first) {
    QByteArray s = "<spatial_element><ordinates>";
    for (int k = 0; k <= vertices.size(); ++k) {
        const auto [x, y] = vertices[k % vertices.size()];
        s += "<ordinate><x>" + QByteArray::number(x, 'f', 2) + "</x><y>" + QByteArray::number(y, 'f', 2) +
             "</y><ord_nmb>" + QByteArray::number(k + 1) + "</ord_nmb>";
        if (first)
            s += "<num_geopoint>" + QByteArray::number(first + k % vertices.size()) + "</num_geopoint>";
        s += "<delta_geopoint>0.1</delta_geopoint></ordinate>";
    }
    return s + "</ordinates></spatial_element>";
}

// A square ring: its corners from the north-east clockwise.
inline QByteArray кольцо(double x0, double y0, double side, int first) {
    return многоугольник({{x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}, {x0, y0}}, first);
}

// A plan of territory of the lower-case schemas with one plot whose only contour has these rings.
inline QByteArray кпт(const QByteArray& rings) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<extract_cadastral_plan_territory><cadastral_blocks>"
           "<cadastral_block><cadastral_number>77:02:0002002</cadastral_number><record_data><base_data><land_records>"
           "<land_record><object><common_data><cad_number>77:02:0002002:7</cad_number></common_data></object>"
           "<contours_location><contours><contour><entity_spatial><sk_id>МСК-77 зона 2</sk_id><spatials_elements>" +
           rings +
           "</spatials_elements></entity_spatial></contour></contours></contours_location></land_record>"
           "</land_records></base_data></record_data></cadastral_block></cadastral_blocks>"
           "</extract_cadastral_plan_territory>\n";
}

// The contours of a lower-case record, each given by its rings; numbered ("number_pp") from 1
// when `numbered`.
inline QByteArray контуры(const QList<QByteArray>& contours, bool numbered) {
    QByteArray list;
    for (qsizetype i = 0; i < contours.size(); ++i)
        list += "<contour>" + (numbered ? "<number_pp>" + QByteArray::number(i + 1) + "</number_pp>" : QByteArray()) +
                "<entity_spatial><sk_id>МСК-77 зона 2</sk_id><spatials_elements>" + contours[i] +
                "</spatials_elements></entity_spatial></contour>";
    return list;
}

// A plan of territory of the lower-case schemas with one plot of these contours, each given by
// its rings.
inline QByteArray кптКонтуров(const QList<QByteArray>& contours, bool numbered = false) {
    QByteArray document = кпт("@");
    const qsizetype from = document.indexOf("<contour>");
    const qsizetype to = document.indexOf("</contour>") + int(strlen("</contour>"));
    return document.replace(from, to - from, контуры(contours, numbered));
}

// An extract of zones of the lower-case schemas: one zone "77.02.2.1" of these contours,
// numbered from 1.
inline QByteArray зона(const QList<QByteArray>& contours) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<extract_about_zones><cadastral_blocks><cadastral_block>"
           "<cadastral_number>77:02:0002002</cadastral_number><zones_and_territories_boundaries>"
           "<zones_and_territories_record><b_object_zones_and_territories><b_object><reg_numb_border>77.02.2.1"
           "</reg_numb_border></b_object></b_object_zones_and_territories><b_contours_location><contours>" +
           контуры(contours, true) +
           "</contours></b_contours_location></zones_and_territories_record></zones_and_territories_boundaries>"
           "</cadastral_block></cadastral_blocks></extract_about_zones>\n";
}

// The area of every contour the export writes for the formed plot, each its first ring less the
// others: the rings of the plot's own spatial element when it has no list of contours.
inline std::vector<double> площадиЭкспорта(const pugi::xml_document& document) {
    std::vector<double> areas;
    const auto area = [](const pugi::xml_node& entity) {
        double total = 0;
        bool first = true;
        for (const pugi::xpath_node& ring : entity.select_nodes("SpatialElement")) {
            МассивXY points;
            for (const pugi::xpath_node& o : ring.node().select_nodes("SpelementUnit/Ordinate"))
                points.push_back({o.node().attribute("X").as_double(), o.node().attribute("Y").as_double()});
            const double a = std::abs(ПлощадьКонтура(points, 0, static_cast<int>(points.size()) - 1));
            total += first ? a : -a;
            first = false;
        }
        return total;
    };
    const pugi::xml_node plot = document.select_node("//FormParcels/NewParcel").node();
    const pugi::xpath_node_set contours = plot.select_nodes("Contours/NewContour/EntitySpatial");
    if (contours.empty())
        areas.push_back(area(plot.child("EntitySpatial")));
    for (const pugi::xpath_node& entity : contours)
        areas.push_back(area(entity.node()));
    return areas;
}

// The names the document gives each place of the formed plot: "X Y" with the prefix and number
// of every point written there.
inline QMap<QString, QSet<QString>> именаМест(const pugi::xml_document& document) {
    QMap<QString, QSet<QString>> names;
    const pugi::xml_node plot = document.select_node("//FormParcels/NewParcel").node();
    for (const pugi::xpath_node& o : plot.select_nodes(".//*[@X and @Y]")) {
        const pugi::xml_node n = o.node();
        const QString place = QString::number(n.attribute("X").as_double(), 'f', 2) + u' ' +
                              QString::number(n.attribute("Y").as_double(), 'f', 2);
        names[place].insert(QString::fromUtf8(n.attribute("PointPref").value()) +
                            QString::fromUtf8(n.attribute("NumGeopoint").value()));
    }
    return names;
}

// The places that have more than one name, and the names that stand at more than one place, of
// the names at each place: empty when every place has one name and every name one place.
inline QStringList двойныеИмена(const QMap<QString, QSet<QString>>& names) {
    QStringList doubles;
    QMap<QString, QStringList> places;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it->size() != 1)
            doubles << it.key() + ": " + QStringList(it->cbegin(), it->cend()).join(u',');
        for (const QString& name : *it)
            places[name] << it.key();
    }
    for (auto it = places.cbegin(); it != places.cend(); ++it)
        if (it->size() != 1)
            doubles << it.key() + " @ " + it->join(u';');
    return doubles;
}

// The rows of a points table of the plan: the cells of the designation, X and Y columns joined
// by "|"; a row without coordinates as "".
inline QStringList строкиТочек(const QString& table, int designation = 1, int x = 2, int y = 3) {
    QStringList rows;
    const TextGrid* grid = currentPlan().grid(НомерЗакладки(table));
    for (int r = 1; grid && r < grid->rows(); ++r)
        rows << (grid->text(r, x).isEmpty()
                     ? QString()
                     : QStringList{grid->text(r, designation), grid->text(r, x), grid->text(r, y)}.join(u'|'));
    return rows;
}

// The rows of the formed plot's points.
inline QStringList точки() { return строкиТочек("ОУТочкиЗемУч"); }

// The names the rows "designation|X|Y" give each place "X Y".
inline QMap<QString, QSet<QString>> именаСтрок(const QStringList& rows) {
    QMap<QString, QSet<QString>> names;
    for (const QString& row : rows)
        if (!row.isEmpty())
            names[row.section(u'|', 1, 1) + u' ' + row.section(u'|', 2, 2)].insert(row.section(u'|', 0, 0));
    return names;
}

// "Импорт сведений из XML-файла..." through the main window of a new plan, into the first tab of
// a section (the formed plot's unless told): the options and the styles confirmed, every listed
// object and every zone ticked, each note the import ends with closed with "ОК" (saved as `shot`-n under
// TESSERA_SCREENSHOTS). The program's plan is dropped after.
class ИмпортВыписки {
public:
    ~ИмпортВыписки() {
        window.reset();
        сброситьФайлПланаПрограммы();
        currentPlan().УстановитьПланИзменен(false);
    }
    // False when the platform gives the window no focus.
    bool импортировать(const QString& path, const QString& shot,
                       const QString& section = QStringLiteral("ОбразуемыеУчастки")) {
        SettingsStore::setValue("User", "QNewPart", "0");
        сброситьФайлПланаПрограммы();
        window = std::make_unique<MainWindow>();
        if (!показатьАктивным(*window, 1400, 900))
            return false;
        EXPECT_TRUE(показатьПервыйЭкземпляр(*window, section));
        chooser.choose(path);
        modal::Driver driver;
        driver.confirm<ImportOptionsDialog>().confirm<DefaultStylesDialog>();
        driver.on<ChoiceDialog>([&](ChoiceDialog& choice) {
            // Every entry of the first page ticked, as the engineer ticks the one parcel listed.
            for (int i = 0; i < std::min(static_cast<int>(choice.model().size()), 30); ++i)
                if (QCheckBox* box = choice.entryBox(i); box->isVisible() && !box->isChecked())
                    Щелкнуть(box);
            Снимок(&choice, shot + "-choice");
            modal::click(choice.okButton());
            return false;
        });
        driver.on<ZoneChoiceDialog>([&](ZoneChoiceDialog& zones) {
            for (QCheckBox* box : zones.panel(1).boxes)
                if (box->isVisible() && !box->isChecked())
                    Щелкнуть(box);
            Снимок(&zones, shot + "-zones");
            modal::click(zones.okButton());
            return false;
        });
        driver.on<QMessageBox>([&](QMessageBox& box) {
            // The closing message's part on what the extract filled of the parcel itself (for a
            // division) is kept apart from the import's remarks.
            QString text = box.text();
            if (const qsizetype at = text.indexOf("Импорт заполнил в разделе «"); at >= 0) {
                division << text.mid(at);
                text = text.left(at).trimmed();
            }
            if (!text.isEmpty())
                notes << text;
            Снимок(&box, QString("%1-%2").arg(shot).arg(notes.size() + division.size()));
            modal::click(&box, "ОК");
            // (A note may come before a window, as the zones' after "no coordinates".)
            return false;
        });
        window->commandTable().ButtonMenuClick(window->commandTable().item("ImpXML"));
        EXPECT_EQ(window->statusPanel().currentStatus(), "Импорт успешно завершен.")
            << (driver.titles() + notes).join(u'\n').toStdString();
        return true;
    }
    // The designations of the formed plot's point rows, rows without coordinates left out.
    static QStringList обозначения() {
        QStringList designations;
        for (const QString& row : точки())
            designations << row.section(u'|', 0, 0);
        designations.removeAll(QString());
        return designations;
    }

    TemporarySettings settings;
    RealDialogs dialogs;
    ScriptedFileChooser chooser;
    std::unique_ptr<MainWindow> window;
    QStringList notes;
    QStringList division;
};

}  // namespace extract_rings_test
