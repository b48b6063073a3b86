/*
 * Parses a Tiled TMX document into a TmxMap of raw gids, tile sets and objects with Qt's streaming
 * XML reader, keeping the first error as a message in the result. ReadTmx walks the document once.
 * It checks the map element's shape first, then hands each tile set, the chosen tile layer and
 * each named object group to a reader that consumes the element through its end tag, so the outer
 * loop resumes after it. Layer text goes to DecodeLayerData, and a successful layer holds exactly
 * MAP_CELLS gids. Turning gids into cells and kinds is left to the importer.
 */
#include "TmxReader.h"

#include "InteropMessages.h"
#include "TmxLayerData.h"
#include "TmxNames.h"
#include "document/TileCodes.h"

#include <QXmlStreamReader>

namespace krav {

namespace {

using Attributes = QXmlStreamAttributes;

// A missing or non-numeric attribute reads as 0: an absent id gives object id 0, and an absent
// infinite counts as finite.
int IntOf(const Attributes& attributes, const char* name) {
    return attributes.value(QLatin1String(name)).toInt();
}

// Unlike IntOf, this tells an absent attribute (nullopt) from a present one; a present value that
// is not a number still gives 0.0.
std::optional<double> NumberOf(const Attributes& attributes, const char* name) {
    if (!attributes.hasAttribute(QLatin1String(name)))
        return std::nullopt;
    return attributes.value(QLatin1String(name)).toDouble();
}

bool IsStart(const QXmlStreamReader& xml, const char* name) {
    return xml.isStartElement() && xml.name() == QLatin1String(name);
}

// Reads the <properties> element the reader is on; a value may be an attribute or, when it
// spans lines, the element's text.
std::map<QString, QString> ReadProperties(QXmlStreamReader& xml) {
    std::map<QString, QString> properties;
    // readNextStartElement returns false at </properties>, which leaves the reader past this
    // element. When two properties share a name, the last one wins.
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("property")) {
            xml.skipCurrentElement();
            continue;
        }
        const Attributes attributes = xml.attributes();
        const QString name = attributes.value(QLatin1String("name")).toString();
        if (attributes.hasAttribute(QLatin1String("value"))) {
            properties[name] = attributes.value(QLatin1String("value")).toString();
            // The value came from the attribute, so the reader is moved past </property> before
            // the next sibling is looked for.
            xml.skipCurrentElement();
        } else {
            // readElementText consumes through the end tag itself, so no skip follows; any markup
            // inside is ignored.
            properties[name] = xml.readElementText(QXmlStreamReader::SkipChildElements);
        }
    }
    return properties;
}

std::optional<QString> Property(const std::map<QString, QString>& properties, const char* name) {
    const auto found = properties.find(QString::fromUtf8(name));
    if (found == properties.end())
        return std::nullopt;
    return found->second;
}

TmxTileSet ReadTileSet(QXmlStreamReader& xml) {
    const Attributes attributes = xml.attributes();
    TmxTileSet tileSet;
    // A missing firstgid reads as 0.
    tileSet.firstGid = attributes.value(QLatin1String("firstgid")).toUInt();
    tileSet.name = attributes.value(QLatin1String("name")).toString();
    tileSet.externalSource = attributes.value(QLatin1String("source")).toString();
    tileSet.tileWidth = IntOf(attributes, "tilewidth");
    tileSet.tileHeight = IntOf(attributes, "tileheight");
    tileSet.objectAlignment = attributes.value(QLatin1String("objectalignment")).toString();
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("properties")) {
            const auto parts = Property(ReadProperties(xml), tmx::BMP_PROPERTY);
            if (parts)
                tileSet.bmpParts = QByteArray::fromBase64(parts->toLatin1());
        } else if (xml.name() == QLatin1String("image")) {
            tileSet.imageSource = xml.attributes().value(QLatin1String("source")).toString();
            xml.skipCurrentElement();
        } else if (xml.name() == QLatin1String("tile")) {
            // The id is relative to the tile set (gid minus firstGid), the same index PlaceObject
            // looks up in tileKinds. The inner loop ends at </tile>, so no skip is needed.
            const int id = IntOf(xml.attributes(), "id");
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("properties")) {
                    // A tile without the kind property gets no entry, so PlaceObject falls back to
                    // the object sheet for it.
                    if (const auto kind = Property(ReadProperties(xml), tmx::KIND_PROPERTY))
                        tileSet.tileKinds[id] = *kind;
                } else {
                    xml.skipCurrentElement();
                }
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    return tileSet;
}

// The gids of the <layer> the reader is on; an error names the layer.
LayerGids ReadLayer(QXmlStreamReader& xml, const QString& name) {
    LayerGids result;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("data")) {
            xml.skipCurrentElement();
            continue;
        }
        const Attributes attributes = xml.attributes();
        const QString encoding = attributes.value(QLatin1String("encoding")).toString();
        if (encoding.isEmpty()) {
            // The oldest form: one <tile gid="..."/> per cell.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("tile"))
                    result.gids.push_back(xml.attributes().value(QLatin1String("gid")).toUInt());
                // Each element is skipped to its end so that the next sibling is reached; non-tile
                // children add no gid.
                xml.skipCurrentElement();
            }
            // Too few and too many gids both fail, and the message gives the count found.
            if (result.gids.size() != static_cast<std::size_t>(MAP_CELLS))
                result.error = interop_messages::WrongCellCount(result.gids.size(), MAP_CELLS);
        } else {
            const QString text = xml.readElementText(QXmlStreamReader::SkipChildElements);
            // The decoder's result replaces gids and error together; when it fails, its gids are
            // empty.
            result =
                DecodeLayerData(encoding, attributes.value(QLatin1String("compression")).toString(),
                                text.toLatin1(), MAP_CELLS);
        }
    }
    // The layer's name is added to any error. A layer with no <data>, or whose data gave no gids,
    // is reported as having no data.
    if (!result.error.empty())
        result.error = interop_messages::InTileLayer(name.toStdString(), result.error);
    else if (result.gids.empty())
        result.error = interop_messages::TileLayerWithoutData(name.toStdString());
    return result;
}

std::vector<TmxObject> ReadObjects(QXmlStreamReader& xml) {
    std::vector<TmxObject> objects;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("object")) {
            xml.skipCurrentElement();
            continue;
        }
        const Attributes attributes = xml.attributes();
        TmxObject object;
        object.id = IntOf(attributes, "id");
        // A missing gid gives 0, which PlaceObject treats as an object without a picture, so its
        // kind must then come from the property.
        object.gid = attributes.value(QLatin1String("gid")).toUInt();
        object.x = NumberOf(attributes, "x").value_or(0);
        object.y = NumberOf(attributes, "y").value_or(0);
        // Width and height stay empty when absent, so PlaceObject can fall back to the tile set's
        // tile size.
        object.width = NumberOf(attributes, "width");
        object.height = NumberOf(attributes, "height");
        // PlaceObject refuses any rotation other than 0, so a missing one is accepted.
        object.rotation = NumberOf(attributes, "rotation").value_or(0);
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("properties"))
                object.kind = Property(ReadProperties(xml), tmx::KIND_PROPERTY);
            else
                xml.skipCurrentElement();
        }
        objects.push_back(object);
    }
    return objects;
}

// Why a level cannot be made of a map of this shape, or empty.
std::string ShapeError(const TmxMap& map) {
    // Only the first failing check is reported; for example, an isometric map of the wrong size is
    // named as not orthogonal.
    if (map.orientation != QLatin1String("orthogonal"))
        return interop_messages::NotOrthogonal(map.orientation.toStdString());
    if (map.infinite)
        return interop_messages::INFINITE_MAP;
    if (map.width != MAP_SIZE || map.height != MAP_SIZE)
        return interop_messages::WrongMapSize(map.width, map.height);
    if (map.tileWidth != tmx::TILE_PIXELS || map.tileHeight != tmx::TILE_PIXELS)
        return interop_messages::WrongTileSize(map.tileWidth, map.tileHeight);
    return {};
}

} // namespace

TmxReadResult ReadTmx(const QByteArray& bytes) {
    TmxReadResult result;
    TmxMap& map = result.map;
    QXmlStreamReader xml(bytes);
    bool sawMap = false;
    // The loop stops as soon as an error is set, so nothing after that point is read.
    while (!xml.atEnd() && result.error.empty()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // Only the first <map> is taken. A later one matches none of the branches, but the loop
        // still walks its children.
        if (IsStart(xml, "map") && !sawMap) {
            sawMap = true;
            const Attributes attributes = xml.attributes();
            map.orientation = attributes.value(QLatin1String("orientation")).toString();
            map.width = IntOf(attributes, "width");
            map.height = IntOf(attributes, "height");
            map.tileWidth = IntOf(attributes, "tilewidth");
            map.tileHeight = IntOf(attributes, "tileheight");
            map.infinite = IntOf(attributes, "infinite") != 0;
            result.error = ShapeError(map); // before any layer data is decoded
        } else if (!sawMap) {
            // The first start element must be the map; any other root element is named in the
            // error.
            result.error = interop_messages::NotATiledMap(xml.name().toString().toStdString());
        } else if (IsStart(xml, "tileset")) {
            map.tileSets.push_back(ReadTileSet(xml));
        } else if (IsStart(xml, "layer")) {
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            const bool named = name == QLatin1String(tmx::TILE_LAYER);
            // Example: for layers "ground", TILE_LAYER, TILE_LAYER, ground is read first, the
            // first named layer replaces it, and the third is skipped. A layer with that name
            // wins; otherwise the first layer is used.
            if (map.hasTileLayer && (!named || map.tileLayerName == name)) {
                xml.skipCurrentElement();
                continue;
            }
            LayerGids layer = ReadLayer(xml, name);
            result.error = layer.error;
            map.hasTileLayer = true;
            map.tileLayerName = name;
            map.tiles = std::move(layer.gids);
        } else if (IsStart(xml, "objectgroup")) {
            // Only groups with this name hold level objects; several such groups are joined in
            // document order.
            if (xml.attributes().value(QLatin1String("name")) == QLatin1String(tmx::OBJECT_GROUP)) {
                auto objects = ReadObjects(xml);
                map.objects.insert(map.objects.end(), objects.begin(), objects.end());
            } else {
                xml.skipCurrentElement();
            }
        }
    }
    // A broken document explains whatever else went wrong while reading it.
    if (xml.hasError())
        result.error =
            interop_messages::UnreadableMap(xml.errorString().toStdString(), xml.lineNumber());
    else if (result.error.empty() && !sawMap)
        result.error = interop_messages::NO_MAP_ELEMENT;
    return result;
}

} // namespace krav
