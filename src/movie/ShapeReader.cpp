#include "movie/ShapeReader.h"

#include <unordered_map>

namespace movie {
namespace {

struct Point {
    int32_t x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Edge {
    Point from, control, to;
    bool curved = false;
    Edge Reversed() const { return {to, control, from, curved}; }
};

uint64_t Key(Point p) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) | static_cast<uint32_t>(p.y);
}

// Coordinates of a hostile shape could run past 32 bits; they are held at the edge instead.
int32_t Offset(int32_t base, int32_t delta) {
    const int64_t v = static_cast<int64_t>(base) + delta;
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

void AddEdge(QPainterPath& path, const Edge& e) {
    if (e.curved)
        path.quadTo(e.control.x, e.control.y, e.to.x, e.to.y);
    else
        path.lineTo(e.to.x, e.to.y);
}

// Joins the edges of one fill into outlines: from each unused edge, follow an unused edge that
// starts where the last one ended until the outline closes or no edge goes on.
QPainterPath JoinOutlines(const std::vector<Edge>& edges) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    // Edges by their start point; each list is used from the back, so every edge is looked at
    // a bounded number of times even when many start at one point.
    std::unordered_map<uint64_t, std::vector<size_t>> starts;
    starts.reserve(edges.size());
    for (size_t i = edges.size(); i-- > 0;)
        starts[Key(edges[i].from)].push_back(i);
    std::vector<bool> used(edges.size(), false);
    auto takeFrom = [&](Point p) -> size_t {
        auto it = starts.find(Key(p));
        if (it == starts.end()) return SIZE_MAX;
        auto& list = it->second;
        while (!list.empty() && used[list.back()])
            list.pop_back();
        if (list.empty()) return SIZE_MAX;
        const size_t i = list.back();
        list.pop_back();
        return i;
    };
    for (size_t first = 0; first < edges.size(); ++first) {
        if (used[first]) continue;
        used[first] = true;
        path.moveTo(edges[first].from.x, edges[first].from.y);
        AddEdge(path, edges[first]);
        Point at = edges[first].to;
        while (!(at == edges[first].from)) {
            const size_t next = takeFrom(at);
            if (next == SIZE_MAX) break;
            used[next] = true;
            AddEdge(path, edges[next]);
            at = edges[next].to;
        }
        path.closeSubpath();
    }
    return path;
}

struct LayerBuilder {
    ShapeLayer layer;
    std::vector<std::vector<Edge>> fillEdges;
    std::vector<Point> lineEnd; // where each line path ended, to join continuing strokes

    explicit LayerBuilder(ShapeLayer l) : layer(std::move(l)) {
        fillEdges.resize(layer.Fills.size());
        layer.LinePaths.resize(layer.Lines.size());
        lineEnd.resize(layer.Lines.size());
    }
    void Add(const Edge& e, uint32_t fill0, uint32_t fill1, uint32_t line) {
        // Style indices count from 1; 0 and indices past the array mean none.
        if (fill0 >= 1 && fill0 <= fillEdges.size()) fillEdges[fill0 - 1].push_back(e.Reversed());
        if (fill1 >= 1 && fill1 <= fillEdges.size()) fillEdges[fill1 - 1].push_back(e);
        if (line >= 1 && line <= layer.LinePaths.size()) {
            QPainterPath& p = layer.LinePaths[line - 1];
            if (p.elementCount() == 0 || !(lineEnd[line - 1] == e.from))
                p.moveTo(e.from.x, e.from.y);
            AddEdge(p, e);
            lineEnd[line - 1] = e.to;
        }
    }
    ShapeLayer Finish() {
        layer.FillPaths.clear();
        for (const auto& edges : fillEdges)
            layer.FillPaths.push_back(JoinOutlines(edges));
        return std::move(layer);
    }
};

Gradient ReadGradient(SwfStream& in, int version, bool focal) {
    Gradient g;
    g.Spread = static_cast<int>(in.UB(2));
    in.UB(2); // interpolation mode: linear RGB is drawn as normal RGB
    const int count = static_cast<int>(in.UB(4));
    for (int i = 0; i < count && in.Ok(); ++i) {
        const double ratio = in.U8() / 255.0;
        const QColor c = version >= 3 ? in.Rgba() : in.Rgb();
        g.Stops.append({ratio, c});
    }
    if (focal) g.Focal = std::clamp(in.Fixed8(), -1.0, 1.0);
    return g;
}

FillStyle ReadFillStyle(SwfStream& in, int version) {
    FillStyle f;
    const int type = in.U8();
    switch (type) {
    case 0x00:
        f.Type = FillStyle::Solid;
        f.Color = version >= 3 ? in.Rgba() : in.Rgb();
        break;
    case 0x10:
    case 0x12:
    case 0x13:
        f.Type = type == 0x10 ? FillStyle::Linear : FillStyle::Radial;
        f.Matrix = in.Matrix();
        f.Grad = ReadGradient(in, version, type == 0x13);
        break;
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
        f.Type = FillStyle::Bitmap;
        f.BitmapId = in.U16();
        f.Matrix = in.Matrix();
        f.Repeat = type == 0x40 || type == 0x42;
        f.Smooth = type == 0x40 || type == 0x41;
        break;
    default:
        // An unknown fill type leaves the rest of the array unreadable.
        in.Bytes(SIZE_MAX);
        break;
    }
    return f;
}

size_t ReadCount(SwfStream& in, int version) {
    size_t n = in.U8();
    if (n == 0xFF && version >= 2) n = in.U16();
    return n;
}

} // namespace

std::vector<FillStyle> ReadFillStyles(SwfStream& in, int version) {
    std::vector<FillStyle> fills;
    const size_t n = ReadCount(in, version);
    for (size_t i = 0; i < n && in.Ok(); ++i)
        fills.push_back(ReadFillStyle(in, version));
    return fills;
}

std::vector<LineStyle> ReadLineStyles(SwfStream& in, int version) {
    std::vector<LineStyle> lines;
    const size_t n = ReadCount(in, version);
    for (size_t i = 0; i < n && in.Ok(); ++i) {
        LineStyle l;
        l.Width = in.U16();
        if (version < 4) {
            l.Color = version == 3 ? in.Rgba() : in.Rgb();
        } else {
            in.UB(2); // start cap
            const uint32_t join = in.UB(2);
            const bool hasFill = in.UB(1);
            in.UB(11);               // scaling, hinting, reserved, no-close, end cap
            if (join == 2) in.U16(); // miter limit
            if (!hasFill) {
                l.Color = in.Rgba();
            } else {
                // A stroke filled with a gradient or bitmap is drawn in its first colour.
                const FillStyle f = ReadFillStyle(in, version);
                l.Color = f.Type == FillStyle::Solid ? f.Color
                          : !f.Grad.Stops.isEmpty()  ? f.Grad.Stops.front().second
                                                     : QColor(Qt::black);
            }
        }
        lines.push_back(l);
    }
    return lines;
}

Shape ReadShape(SwfStream& in, int version) {
    Shape shape;
    shape.Bounds = in.Rect();
    if (version >= 4) {
        in.Rect(); // edge bounds
        in.U8();   // winding rule and stroke flags
    }
    ShapeLayer first;
    first.Fills = ReadFillStyles(in, version);
    first.Lines = ReadLineStyles(in, version);
    int fillBits = static_cast<int>(in.UB(4));
    int lineBits = static_cast<int>(in.UB(4));
    LayerBuilder layer(std::move(first));
    uint32_t fill0 = 0, fill1 = 0, line = 0;
    Point at;
    while (in.Ok()) {
        if (in.UB(1) == 0) {
            const uint32_t flags = in.UB(5);
            if (flags == 0 || !in.Ok()) break; // end of shape
            if (flags & 0x01) {
                const int n = static_cast<int>(in.UB(5));
                at.x = in.SB(n);
                at.y = in.SB(n);
            }
            if (flags & 0x02) fill0 = in.UB(fillBits);
            if (flags & 0x04) fill1 = in.UB(fillBits);
            if (flags & 0x08) line = in.UB(lineBits);
            if (flags & 0x10) {
                shape.Layers.push_back(layer.Finish());
                ShapeLayer next;
                next.Fills = ReadFillStyles(in, version);
                next.Lines = ReadLineStyles(in, version);
                fillBits = static_cast<int>(in.UB(4));
                lineBits = static_cast<int>(in.UB(4));
                layer = LayerBuilder(std::move(next));
            }
            continue;
        }
        Edge e;
        e.from = at;
        if (in.UB(1)) { // straight
            const int n = static_cast<int>(in.UB(4)) + 2;
            int32_t dx = 0, dy = 0;
            if (in.UB(1)) {
                dx = in.SB(n);
                dy = in.SB(n);
            } else if (in.UB(1)) {
                dy = in.SB(n);
            } else {
                dx = in.SB(n);
            }
            e.to = {Offset(at.x, dx), Offset(at.y, dy)};
        } else {
            const int n = static_cast<int>(in.UB(4)) + 2;
            const int32_t cx = in.SB(n), cy = in.SB(n), ax = in.SB(n), ay = in.SB(n);
            e.curved = true;
            e.control = {Offset(at.x, cx), Offset(at.y, cy)};
            e.to = {Offset(e.control.x, ax), Offset(e.control.y, ay)};
        }
        if (!in.Ok()) break;
        layer.Add(e, fill0, fill1, line);
        at = e.to;
    }
    shape.Layers.push_back(layer.Finish());
    return shape;
}

} // namespace movie
