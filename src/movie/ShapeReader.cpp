#include "movie/ShapeReader.h"

#include <span>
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

// A fill style in one or more states: a shape's has one, a tween's two (start and end), stored
// interleaved field by field. Colours are RGBA from version 3 on (tweens always).
void ReadFill(SwfStream& in, int version, std::span<FillStyle> states) {
    const int type = in.U8();
    auto colour = [&] { return version >= 3 ? in.Rgba() : in.Rgb(); };
    switch (type) {
    case 0x00:
        for (FillStyle& f : states) {
            f.Type = FillStyle::Solid;
            f.Color = colour();
        }
        break;
    case 0x10:
    case 0x12:
    case 0x13: {
        for (FillStyle& f : states) {
            f.Type = type == 0x10 ? FillStyle::Linear : FillStyle::Radial;
            f.Matrix = in.Matrix();
        }
        const uint8_t head = in.U8();
        // The interpolation mode (bits 4-5): linear RGB is drawn as normal RGB.
        for (int i = 0; i < (head & 0x0F) && in.Ok(); ++i) {
            for (FillStyle& f : states) {
                const double ratio = in.U8() / 255.0;
                f.Grad.Stops.append({ratio, colour()});
            }
        }
        for (FillStyle& f : states) {
            f.Grad.Spread = head >> 6;
            if (type == 0x13) f.Grad.Focal = std::clamp(in.Fixed8(), -1.0, 1.0);
        }
        break;
    }
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43: {
        const uint16_t id = in.U16();
        for (FillStyle& f : states) {
            f.Type = FillStyle::Bitmap;
            f.BitmapId = id;
            f.Matrix = in.Matrix();
            f.Repeat = type == 0x40 || type == 0x42;
            f.Smooth = type == 0x40 || type == 0x41;
        }
        break;
    }
    default:
        // An unknown fill type leaves the rest of the array unreadable.
        in.Bytes(SIZE_MAX);
        break;
    }
}

// A line style in one or more states, like ReadFill. Version 4 has the joins and caps and may
// fill the stroke.
void ReadLine(SwfStream& in, int version, std::span<LineStyle> states) {
    for (LineStyle& l : states)
        l.Width = in.U16();
    if (version < 4) {
        for (LineStyle& l : states)
            l.Color = version == 3 ? in.Rgba() : in.Rgb();
        return;
    }
    in.UB(2); // start cap
    const uint32_t join = in.UB(2);
    const bool hasFill = in.UB(1);
    in.UB(11);               // scaling, hinting, reserved, no-close, end cap
    if (join == 2) in.U16(); // miter limit
    if (!hasFill) {
        for (LineStyle& l : states)
            l.Color = in.Rgba();
        return;
    }
    // A stroke filled with a gradient or bitmap is drawn in its first colour.
    FillStyle fills[2];
    ReadFill(in, version, std::span(fills, states.size()));
    for (size_t i = 0; i < states.size(); ++i) {
        const FillStyle& f = fills[i];
        states[i].Color = f.Type == FillStyle::Solid ? f.Color
                          : !f.Grad.Stops.isEmpty()  ? f.Grad.Stops.front().second
                                                     : QColor(Qt::black);
    }
}

size_t ReadCount(SwfStream& in, int version) {
    size_t n = in.U8();
    if (n == 0xFF && version >= 2) n = in.U16();
    return n;
}

// One shape record: a change of styles or of the pen's place, or an edge from the pen.
struct Record {
    enum Kind { End, Style, EdgeTo } kind = End;
    bool move = false;
    std::optional<uint32_t> fill0, fill1, line;
    bool newStyles = false; // style arrays follow; the reader wants ReadBits after them
    Edge edge;
};

class RecordReader {
  public:
    explicit RecordReader(SwfStream& in) : in_(in) { ReadBits(); }
    void ReadBits() {
        fillBits_ = static_cast<int>(in_.UB(4));
        lineBits_ = static_cast<int>(in_.UB(4));
    }

    // The next record; End at the end of the shape and at a record cut short.
    Record Next() {
        Record r;
        if (!in_.Ok()) return r;
        if (in_.UB(1) == 0) {
            const uint32_t flags = in_.UB(5);
            if (flags == 0 || !in_.Ok()) return r; // end of shape
            r.kind = Record::Style;
            if (flags & 0x01) {
                const int n = static_cast<int>(in_.UB(5));
                at_.x = in_.SB(n);
                at_.y = in_.SB(n);
                r.move = true;
            }
            if (flags & 0x02) r.fill0 = in_.UB(fillBits_);
            if (flags & 0x04) r.fill1 = in_.UB(fillBits_);
            if (flags & 0x08) r.line = in_.UB(lineBits_);
            r.newStyles = flags & 0x10;
            return r;
        }
        Edge& e = r.edge;
        e.from = at_;
        if (in_.UB(1)) { // straight
            const int n = static_cast<int>(in_.UB(4)) + 2;
            int32_t dx = 0, dy = 0;
            if (in_.UB(1)) {
                dx = in_.SB(n);
                dy = in_.SB(n);
            } else if (in_.UB(1)) {
                dy = in_.SB(n);
            } else {
                dx = in_.SB(n);
            }
            e.to = {Offset(at_.x, dx), Offset(at_.y, dy)};
        } else {
            const int n = static_cast<int>(in_.UB(4)) + 2;
            const int32_t cx = in_.SB(n), cy = in_.SB(n), ax = in_.SB(n), ay = in_.SB(n);
            e.curved = true;
            e.control = {Offset(at_.x, cx), Offset(at_.y, cy)};
            e.to = {Offset(e.control.x, ax), Offset(e.control.y, ay)};
        }
        if (!in_.Ok()) return Record{};
        r.kind = Record::EdgeTo;
        at_ = e.to;
        return r;
    }

  private:
    SwfStream& in_;
    int fillBits_ = 0, lineBits_ = 0;
    Point at_;
};

struct StyleState {
    uint32_t fill0 = 0, fill1 = 0, line = 0;
    void Take(const Record& r) {
        if (r.fill0) fill0 = *r.fill0;
        if (r.fill1) fill1 = *r.fill1;
        if (r.line) line = *r.line;
    }
};

double Mix(double a, double b, double t) {
    return a + (b - a) * t;
}
int32_t Mix(int32_t a, int32_t b, double t) {
    return static_cast<int32_t>(
        std::clamp<double>(std::lround(Mix(double(a), double(b), t)), INT32_MIN, INT32_MAX));
}
Point Mix(const QPoint (&p)[2], double t) {
    return {Mix(p[0].x(), p[1].x(), t), Mix(p[0].y(), p[1].y(), t)};
}
QColor Mix(QColor a, QColor b, double t) {
    return QColor(Mix(a.red(), b.red(), t), Mix(a.green(), b.green(), t),
                  Mix(a.blue(), b.blue(), t), Mix(a.alpha(), b.alpha(), t));
}
QTransform Mix(const QTransform& a, const QTransform& b, double t) {
    return QTransform(Mix(a.m11(), b.m11(), t), Mix(a.m12(), b.m12(), t), Mix(a.m21(), b.m21(), t),
                      Mix(a.m22(), b.m22(), t), Mix(a.dx(), b.dx(), t), Mix(a.dy(), b.dy(), t));
}

FillStyle Mix(const FillStyle& a, const FillStyle& b, double t) {
    FillStyle f = a;
    if (a.Type != b.Type) return f; // a damaged tween keeps its start
    f.Color = Mix(a.Color, b.Color, t);
    f.Matrix = Mix(a.Matrix, b.Matrix, t);
    f.Grad.Focal = Mix(a.Grad.Focal, b.Grad.Focal, t);
    for (qsizetype i = 0; i < f.Grad.Stops.size() && i < b.Grad.Stops.size(); ++i) {
        f.Grad.Stops[i] = {Mix(a.Grad.Stops[i].first, b.Grad.Stops[i].first, t),
                           Mix(a.Grad.Stops[i].second, b.Grad.Stops[i].second, t)};
    }
    return f;
}

} // namespace

std::vector<FillStyle> ReadFillStyles(SwfStream& in, int version) {
    std::vector<FillStyle> fills;
    const size_t n = ReadCount(in, version);
    for (size_t i = 0; i < n && in.Ok(); ++i)
        ReadFill(in, version, std::span(&fills.emplace_back(), 1));
    return fills;
}

std::vector<LineStyle> ReadLineStyles(SwfStream& in, int version) {
    std::vector<LineStyle> lines;
    const size_t n = ReadCount(in, version);
    for (size_t i = 0; i < n && in.Ok(); ++i)
        ReadLine(in, version, std::span(&lines.emplace_back(), 1));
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
    RecordReader records(in);
    LayerBuilder layer(std::move(first));
    StyleState style;
    for (Record r = records.Next(); r.kind != Record::End; r = records.Next()) {
        if (r.kind == Record::EdgeTo) {
            layer.Add(r.edge, style.fill0, style.fill1, style.line);
            continue;
        }
        style.Take(r);
        if (r.newStyles) {
            shape.Layers.push_back(layer.Finish());
            ShapeLayer next;
            next.Fills = ReadFillStyles(in, version);
            next.Lines = ReadLineStyles(in, version);
            records.ReadBits();
            layer = LayerBuilder(std::move(next));
        }
    }
    shape.Layers.push_back(layer.Finish());
    return shape;
}

MorphShape ReadMorphShape(SwfStream& in, int version) {
    MorphShape m;
    m.Bounds[0] = in.Rect();
    m.Bounds[1] = in.Rect();
    if (version >= 2) {
        in.Rect(); // edge bounds, start and end
        in.Rect();
        in.U8(); // stroke scaling flags
    }
    const uint32_t endOffset = in.U32();
    const std::string_view rest = in.Rest();
    SwfStream body(rest);
    // Style arrays always count with an escape to 16 bits; colours have alpha.
    const int styleVersion = version >= 2 ? 4 : 3;
    const size_t fills = ReadCount(body, 2);
    for (size_t i = 0; i < fills && body.Ok(); ++i) {
        FillStyle pair[2];
        ReadFill(body, styleVersion, pair);
        m.Fills[0].push_back(pair[0]);
        m.Fills[1].push_back(pair[1]);
    }
    const size_t lines = ReadCount(body, 2);
    for (size_t i = 0; i < lines && body.Ok(); ++i) {
        LineStyle pair[2];
        ReadLine(body, styleVersion, pair);
        m.Lines[0].push_back(pair[0]);
        m.Lines[1].push_back(pair[1]);
    }
    if (!body.Ok()) return m;
    // The end edges follow the start edges one for one; their records carry only moves.
    SwfStream endBody(rest.substr(std::min<size_t>(endOffset, rest.size())));
    RecordReader start(body), end(endBody);
    StyleState style;
    Record e = end.Next();
    for (Record r = start.Next(); r.kind != Record::End; r = start.Next()) {
        if (r.kind == Record::Style) {
            if (r.newStyles) break; // a tween has one set of styles
            style.Take(r);
            if (r.move && e.kind == Record::Style) e = end.Next();
            continue;
        }
        while (e.kind == Record::Style)
            e = end.Next();
        if (e.kind == Record::End) break; // fewer end edges: the rest is left out
        MorphEdge edge;
        int s = 0;
        for (const Edge* x : {&r.edge, &e.edge}) {
            edge.From[s] = QPoint(x->from.x, x->from.y);
            edge.To[s] = QPoint(x->to.x, x->to.y);
            edge.Control[s] =
                x->curved ? QPoint(x->control.x, x->control.y)
                          : QPoint(Mix(x->from.x, x->to.x, 0.5), Mix(x->from.y, x->to.y, 0.5));
            ++s;
        }
        edge.Curved = r.edge.curved || e.edge.curved;
        edge.Fill0 = style.fill0;
        edge.Fill1 = style.fill1;
        edge.Line = style.line;
        m.Edges.push_back(edge);
        e = end.Next();
    }
    return m;
}

QPainterPath ReadGlyph(SwfStream& in) {
    ShapeLayer one;
    one.Fills.resize(1);
    LayerBuilder glyph(std::move(one));
    RecordReader records(in);
    StyleState style;
    for (Record r = records.Next(); r.kind != Record::End && !r.newStyles; r = records.Next()) {
        if (r.kind == Record::Style)
            style.Take(r);
        else
            glyph.Add(r.edge, style.fill0, style.fill1, 0);
    }
    return glyph.Finish().FillPaths.front();
}

Shape MorphAt(const MorphShape& m, double t) {
    Shape shape;
    shape.Bounds = {
        Mix(m.Bounds[0].XMin, m.Bounds[1].XMin, t), Mix(m.Bounds[0].XMax, m.Bounds[1].XMax, t),
        Mix(m.Bounds[0].YMin, m.Bounds[1].YMin, t), Mix(m.Bounds[0].YMax, m.Bounds[1].YMax, t)};
    ShapeLayer styles;
    for (size_t i = 0; i < m.Fills[0].size() && i < m.Fills[1].size(); ++i)
        styles.Fills.push_back(Mix(m.Fills[0][i], m.Fills[1][i], t));
    for (size_t i = 0; i < m.Lines[0].size() && i < m.Lines[1].size(); ++i)
        styles.Lines.push_back({Mix(m.Lines[0][i].Width, m.Lines[1][i].Width, t),
                                Mix(m.Lines[0][i].Color, m.Lines[1][i].Color, t)});
    LayerBuilder layer(std::move(styles));
    for (const MorphEdge& me : m.Edges) {
        const Edge e{Mix(me.From, t), Mix(me.Control, t), Mix(me.To, t), me.Curved};
        layer.Add(e, me.Fill0, me.Fill1, me.Line);
    }
    shape.Layers.push_back(layer.Finish());
    return shape;
}

} // namespace movie
