#pragma once

// A small plan of territory for the scan tests: parcels with and without numbers, names,
// geometry, parts, entries of a single-user land use, a prefixed parcel, survey points and a
// certificate.

#include <QByteArray>

inline const QByteArray МалыйПланТерритории = R"(<?xml version="1.0" encoding="utf-8"?>
<KPT xmlns:ns3="urn:x"><CadastralBlocks><CadastralBlock CadastralNumber="47:20:1"><Parcels>
<Parcel CadastralNumber="47:20:1:1" Name="02"><Area><Area>10</Area></Area></Parcel>
<Parcel><Name>01</Name><EntitySpatial><ns3:SpatialElement/></EntitySpatial></Parcel>
<Parcel CadastralNumber="47:20:1:3"><Name>02</Name><SubParcels><SubParcel><EntitySpatial/></SubParcel></SubParcels>
<CompositionEZ><Entry><EntitySpatial/></Entry></CompositionEZ></Parcel>
<Parcel CadastralNumber=""><Contours><Contour><ns3:entity_spatial/></Contour></Contours></Parcel>
<ns:Parcel xmlns:ns="u" CadastralNumber="x"/>
</Parcels><OMSPoints><OMSPoint><PName>п</PName></OMSPoint></OMSPoints></CadastralBlock></CadastralBlocks>
<CertificationDoc><Number>1</Number></CertificationDoc></KPT>)";
