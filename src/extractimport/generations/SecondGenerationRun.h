#pragma once

#include <pugixml.hpp>

#include <vector>

#include "extractimport/generations/ExtractRunFrame.h"
#include "extractimport/contours/GeometryRun.h"
#include "extractimport/generations/SecondGenerationAttributes.h"
#include "xml/XmlDocument.h"

class ImportRun;
class ИсточникИзвлечения;
class СредаПлана;

// The run of the parcels that the second generation's attribute readers (СведенияВторого) read:
// a second-generation extract and an older one (its valuation file too). On the run frame: the
// parcels chosen, then one alone or each of several into the selected tab's section (the
// attributes of a text section, the parts, the geometry; the entries of a lone unified land use
// chosen for separate tabs), the working code column of the coordinate systems removed, the end.
// What a generation does its own way comes from the run derived from this one.
class ПрогонУчастковВторого {
public:
    void выполнить();

protected:
    // `m`: the run's mode (its kind of document); `withGeometry`: the parcels bring their geometry
    // (and a unified land use its entries).
    ПрогонУчастковВторого(ImportRun& r, ИсточникИзвлечения& и, int m, ВопросыРамки вопросы, bool withGeometry);
    virtual ~ПрогонУчастковВторого() = default;
    ПрогонУчастковВторого(const ПрогонУчастковВторого&) = delete;
    ПрогонУчастковВторого& operator=(const ПрогонУчастковВторого&) = delete;

    // Refusals before the frame: false when the run ends here (its outcome set on the run).
    virtual bool принят() { return true; }
    // The parts of the parcel into instance `n` of the target section.
    virtual void части(int n, const pugi::xml_node& участок) = 0;
    // The entries of a unified land use imported alone with separate tabs, from instance `n` on.
    virtual void записиЕЗП(const pugi::xml_node& участок, int n) = 0;
    // After the parcels, before the end of the run.
    virtual void послеУчастков() {}

    СредаПлана& среда() { return г.среда(); }

    ImportRun& run;
    ИсточникИзвлечения& источник;
    const int режим;
    const bool геометрия;
    ГеометрияИмпорта г;
    СведенияВторого с;
    РамкаИмпорта рамка;
    // The documents of the declared coordinate systems whose nodes с.системы holds.
    std::vector<XmlDocument> системы;

private:
    bool текстовый() const { return !рамка.графический(); }
    XmlDocument узел(int k);
    void один(int k);
    void несколько();
};
