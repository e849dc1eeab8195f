#pragma once

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

// Finding elements by a short path and turning nodes into path texts. A path is steps
// separated by "/"; an element step is a name as the document writes it, prefix included
// ("adrInp2:Region" is one step); "@Name" as the last step stands for an attribute.

// The element number `индекс` (0 = first) among the matches of the path at or below
// `начало`, or a null node. Only the last two steps count: the last is the name sought, the
// one before it the name the match's parent must bear (*Package/Parcels/Parcel* searches as
// *Parcels/Parcel*). With "@Attr" as the last step the matches are the elements named like
// the step before it that carry that attribute (the element is returned, not the
// attribute). Matches come in document order: the attributes of the start element, the
// start element itself when its parent has the right name, then its children; the inside of
// a matching child is never searched. Names compare exactly. A one-step or empty path finds
// nothing.
pugi::xml_node НайтиУзелXML(const pugi::xml_node& начало, const QString& путь, int индекс);

// НайтиУзелПоИмени: the same search by local names: the element number `индекс` (0 = first) at
// or below `начало` whose local name is the last step of the path and whose parent's local name
// is the step before it (empty for a one-step path); prefixes play no part ("adrOut3:Region" is
// found by "Address/Region", never by "Address/adrOut3:Region"). With "@Name" as the last step
// the matches are the elements named like the step before it that carry an attribute of that
// local name, and the element is returned. Both searches walk with a stack of their own, so any
// depth is safe.
pugi::xml_node НайтиУзелПоИмени(const pugi::xml_node& начало, const QString& путь, int индекс);

// The element path of a node from the document element down to it ("KPT/CadastralBlocks/
// CadastralBlock"); the document element's path is its own name; "" for a null node and for
// a node 2000 or more levels deep.
QString ПутьУзла(const pugi::xml_node& узел);

// The path of local names from the nearest proper ancestor whose local name is `предок`
// down to the element ("Parcel/Location/Address"). Without such an ancestor the path starts
// at the document element. "" for a null node.
QString ПутьУзлаДо(const pugi::xml_node& элемент, const QString& предок);

// The path step a caption of the schema analyser's tree stands for: the last word before
// the first "/" (the caption "AO Name / comment" gives "@Name", "A Name" gives "@Name",
// "OM Parcel / comment" gives "Parcel"); "" for a blank caption.
QString ЭлементПути(const QString& подпись);

// The path of a tree node: the steps of the captions from the root node down to the node,
// joined by "/".
QString ПутьУзлаДерева(const QStringList& подписиОтКорня);

// The same for any tree node type that knows its parent (QTreeWidgetItem, QStandardItem...):
// `подпись(node)` gives a node's caption, `node->parent()` its parent or null.
template <class Узел, class Подпись>
QString ПутьУзлаДерева(const Узел* узел, Подпись подпись) {
    QStringList подписи;
    for (const Узел* n = узел; n; n = n->parent())
        подписи.prepend(подпись(n));
    return ПутьУзлаДерева(подписи);
}
