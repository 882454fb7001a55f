// Movie scripts: the stack machine's values and operations, variables by path, clip properties
// on screen, tellTarget and calls, and the bounds that stop runaway scripts.
#include "MovieFixture.h"
#include "movie/MovieInfo.h"
#include "movie/actions/Properties.h"
#include "movie/actions/Scene.h"

using movie::ActionWriter;
using movie::ShapeWriter;
using movie::SwfBuilder;
using movie::actions::Scene;
namespace act = movie::actions;

namespace {

std::shared_ptr<const movie::Movie> Read(const QByteArray& file) {
    auto m = movie::ReadMovie(std::string_view(file.constData(), static_cast<size_t>(file.size())));
    EXPECT_TRUE(m);
    return m;
}

// A one-frame movie whose script leaves a value on the stack; r is its text.
std::optional<std::string> Result(const ActionWriter& compute, int version = 8) {
    SwfBuilder b(100, 100, 12);
    ActionWriter w;
    w.Push("r").Then(compute).Op(act::kToString).Op(act::kSetVariable);
    b.Actions(w);
    b.ShowFrame();
    Scene scene(Read(b.Finish('F', version)));
    return scene.VariableText("r");
}

ActionWriter Binary(const auto& x, const auto& y, act::Code op) {
    ActionWriter w;
    w.Push(x).Push(y).Op(op);
    return w;
}

uint16_t Square(SwfBuilder& b, QColor colour, double size = 20) {
    ShapeWriter s;
    s.AddPath(::Square(0, 0, size), s.AddSolidFill(colour), 0);
    return b.DefineShape(s);
}

// A sprite of one frame showing a square.
uint16_t SquareSprite(SwfBuilder& b, QColor colour) {
    const uint16_t shape = Square(b, colour);
    SwfBuilder sprite(100, 100, 12);
    sprite.Place(1, shape);
    sprite.ShowFrame();
    return b.DefineSprite(sprite);
}

QImage Draw(const std::shared_ptr<const movie::Movie>& m, Scene& scene) {
    QImage out(100, 100, QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    QPainter p(&out);
    movie::MovieRenderer renderer(m);
    renderer.SetScene(&scene);
    renderer.SetTextSource([&scene](const std::string& variable, const act::Clip* timeline) {
        return scene.VariableText(variable, timeline);
    });
    renderer.DrawInto(p, QRectF(0, 0, 100, 100), 0, 0);
    return out;
}

bool Reported(const Scene& scene, const std::string& part) {
    for (const std::string& r : scene.Reports())
        if (r.find(part) != std::string::npos) return true;
    return false;
}

} // namespace

TEST(MovieScript, ValuesAndConversions) {
    struct Case {
        ActionWriter Code;
        std::string Expected;
        int Version = 8;
    };
    const auto unary = [](const auto& x, act::Code op) {
        ActionWriter w;
        w.Push(x).Op(op);
        return w;
    };
    ActionWriter extract;
    extract.Push("abcdef").Push(2).Push(3).Op(act::kStringExtract);
    ActionWriter wideExtract;
    wideExtract.Push("žluťoučký").Push(2).Push(4).Op(act::kMBStringExtract);
    ActionWriter pool;
    pool.ConstantPool({"x", "pooled"}).PushConstant(1);
    ActionWriter reg;
    reg.Push(5).StoreRegister(0).Op(act::kPop).PushRegister(0);
    ActionWriter undefinedPlusOne;
    undefinedPlusOne.PushUndefined().Push(1).Op(act::kAdd2);
    const std::vector<Case> cases = {
        {Binary(2, 3, act::kAdd2), "5"},
        {Binary("2", 3, act::kAdd2), "23"}, // a string on either side joins
        {Binary(2, "3", act::kAdd2), "23"},
        {Binary("2", 3, act::kAdd), "5"}, // the old Add is numeric
        {Binary(7, 2, act::kDivide), "3.5"},
        {Binary(1, 0, act::kDivide), "Infinity"},
        {Binary(7, 3, act::kModulo), "1"},
        {Binary(0.1, 0.2, act::kAdd2), "0.3"},
        {Binary(1e21, 0, act::kAdd2), "1e+21"},
        {Binary("a", "b", act::kLess2), "true"}, // strings compare as strings
        {Binary("10", 9, act::kLess2), "false"}, // otherwise as numbers
        {Binary("x", 1, act::kLess2), "undefined"},
        {Binary("5", 5, act::kEquals2), "true"},
        {Binary("5", 5, act::kStrictEquals), "false"},
        {Binary(true, 1, act::kEquals2), "true"},
        {Binary("abc", "abd", act::kStringLess), "true"},
        {Binary("ab", "cd", act::kStringAdd), "abcd"},
        {Binary(-1, 28, act::kBitURShift), "15"},
        {Binary(1, 31, act::kBitLShift), "-2147483648"},
        {Binary(0, 1, act::kOr), "true"},
        {unary("0x1F", act::kToNumber), "31"},
        {unary(" 12 ", act::kToNumber), "12"},
        {unary("12abc", act::kToNumber), "NaN"},
        {unary(-3.7, act::kToInteger), "-3"},
        {unary("žluť", act::kStringLength), "4"},
        {unary("A", act::kCharToAscii), "65"},
        {unary(381, act::kAsciiToChar), "Ž"},
        {unary(0, act::kNot), "true"},
        {unary(41, act::kIncrement), "42"},
        {extract, "bcd"},
        {wideExtract, "luťo"},
        {pool, "pooled"},
        {reg, "5"},
        {undefinedPlusOne, "NaN"},
        {undefinedPlusOne, "1", 6}, // before version 7 undefined counts as 0
        // Older movies' strings are code page 1250, their character codes its bytes.
        {unary("\xE8\xF8", act::kToString), "čř", 5},
        {unary("\xE8\xF8", act::kStringLength), "2", 5},
        {unary("\xE8", act::kCharToAscii), "232", 5},
        {unary(232, act::kAsciiToChar), "č", 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Result(c.Code, c.Version).value_or("(none)"), c.Expected)
            << "case expecting " << c.Expected;
    }
}

TEST(MovieScript, VariablesByPath) {
    SwfBuilder b(100, 100, 12);
    // The sprite's own script reads its parent's variable three ways and sets one of its own.
    SwfBuilder ball(100, 100, 12);
    ball.Place(1, Square(b, Qt::red));
    ActionWriter inner;
    inner.Push("viaSlash").Push("../:count").Op(act::kGetVariable).Op(act::kSetVariable);
    inner.Push("viaParent").Push("_parent.count").Op(act::kGetVariable).Op(act::kSetVariable);
    inner.Push("viaRoot").Push("_root").Op(act::kGetVariable).Push("count").Op(act::kGetMember);
    inner.Op(act::kSetVariable);
    ball.Actions(inner);
    ball.ShowFrame();
    // The main timeline's action tag comes first, so its actions run before the sprite's.
    ActionWriter main;
    main.Push("count").Push(1).Op(act::kSetVariable);
    main.Push("/ball:score").Push(3).Op(act::kSetVariable);
    main.Push("_root.ball.level").Push("hard").Op(act::kSetVariable);
    main.Push("copy").Push("ball.score").Op(act::kGetVariable).Op(act::kSetVariable);
    b.Actions(main);
    b.Place(1, b.DefineSprite(ball), {}, std::nullopt, 0, "ball");
    b.ShowFrame();
    Scene scene(Read(b.Finish()));

    for (const auto& [path, expected] :
         std::vector<std::pair<std::string, std::string>>{{"count", "1"},
                                                          {"/ball:score", "3"},
                                                          {"_root.ball.level", "hard"},
                                                          {"ball:level", "hard"},
                                                          {"copy", "3"},
                                                          {"ball.viaSlash", "1"},
                                                          {"ball.viaParent", "1"},
                                                          {"ball.viaRoot", "1"},
                                                          {"ball", "_level0.ball"},
                                                          {"ball._name", "ball"}}) {
        EXPECT_EQ(scene.VariableText(path).value_or("(none)"), expected) << path;
    }
    EXPECT_FALSE(scene.VariableText("nothing"));
    EXPECT_FALSE(scene.VariableText("/missing:score"));
    EXPECT_TRUE(scene.SetVariableText("_root.ball.answer", "Eva"));
    EXPECT_EQ(scene.VariableText("/ball:answer").value_or(""), "Eva");
    EXPECT_FALSE(scene.SetVariableText("/missing:answer", "Eva"));
}

// A text field's text set through its instance name shows from the next frame and reads back,
// by member and by path; a field with a variable keeps the variable and the text in step.
TEST(MovieScript, ScriptsSetTextFieldsThroughTheirNames) {
    ActionWriter member, dotted, slashed;
    member.Push("label").Op(act::kGetVariable).Push("text").Push("Ahoj").Op(act::kSetMember);
    dotted.Push("_root.label.text").Push("Ahoj").Op(act::kSetVariable);
    slashed.Push("/label:text").Push("Ahoj").Op(act::kSetVariable);
    struct Case {
        const char* How;
        const ActionWriter& Set;
        std::string Variable;
    };
    for (const Case& c :
         {Case{"member", member, ""}, Case{"dotted path", dotted, ""},
          Case{"slash path", slashed, ""}, Case{"with a variable", member, "shown"}}) {
        // The field shows "Xy" on the first frame; the second frame's script gives it "Ahoj".
        auto movie = [&](const std::string& text, bool scripted) {
            SwfBuilder b(100, 100, 12);
            movie::TextFieldSetup f;
            f.box = QRectF(0, 0, 100, 40);
            f.font = b.DefineFont(QFont("DejaVu Sans"), "AhojXy");
            f.useOutlines = true;
            f.heightPx = 20;
            f.colour = Qt::red;
            f.text = text;
            f.variable = c.Variable;
            b.Place(1, b.DefineEditText(f), {}, std::nullopt, 0, "label");
            ActionWriter read;
            read.Push("before").Push("label").Op(act::kGetVariable).Push("text");
            b.Actions(read.Op(act::kGetMember).Op(act::kSetVariable));
            b.ShowFrame();
            if (scripted) {
                ActionWriter after;
                after.Then(c.Set).Push("after").Push("label.text").Op(act::kGetVariable);
                b.Actions(after.Op(act::kSetVariable).Op(act::kStop));
            }
            b.ShowFrame();
            return Read(b.Finish());
        };
        const auto expectedMovie = movie("Ahoj", false);
        Scene still(expectedMovie);
        const QImage expected = Draw(expectedMovie, still);
        const auto m = movie("Xy", true);
        Scene scene(m);
        EXPECT_NE(Draw(m, scene), expected) << c.How;
        scene.Tick();
        EXPECT_EQ(Draw(m, scene), expected) << c.How;
        EXPECT_EQ(scene.VariableText("before").value_or("(none)"), "Xy") << c.How;
        EXPECT_EQ(scene.VariableText("after").value_or("(none)"), "Ahoj") << c.How;
        EXPECT_EQ(scene.VariableText("label").value_or("(none)"), "_level0.label") << c.How;
        if (!c.Variable.empty()) {
            EXPECT_EQ(scene.VariableText(c.Variable).value_or(""), "Ahoj");
        }
    }
}

// A string in an older movie's script is code page 1250: a field showing it draws the same text
// as a later movie's UTF-8 one.
TEST(MovieScript, OlderMoviesScriptStringsAreCodePage1250) {
    auto frame = [](int version, const std::string& text) {
        SwfBuilder b(100, 100, 12);
        movie::TextFieldSetup f;
        f.box = QRectF(0, 0, 100, 40);
        f.font = b.DefineFont(QFont("DejaVu Sans"), QString::fromUtf8("čř"));
        f.useOutlines = true;
        f.heightPx = 20;
        f.colour = Qt::red;
        f.variable = "shown";
        b.Place(1, b.DefineEditText(f));
        b.Actions(ActionWriter().Push("shown").Push(text).Op(act::kSetVariable));
        b.ShowFrame();
        const auto m = Read(b.Finish('F', version));
        Scene scene(m);
        return Draw(m, scene);
    };
    const QImage expected = frame(8, "čř");
    EXPECT_NE(expected, frame(8, ""));
    EXPECT_EQ(frame(5, "\xE8\xF8"), expected);
}

// A sprite a script changed stays where the script put it; the timeline's later moves of its
// depth no longer change it, while a sprite no script touched follows them.
TEST(MovieScript, PropertiesSetByScriptsShowAndWinOverTimelineMoves) {
    struct Case {
        const char* Name;
        int Property;
        double Value;
        QPoint Probe;
        QColor Expected;
    };
    const std::vector<Case> cases = {
        {"x", act::kX, 60, {70, 10}, Qt::red},
        {"x leaves", act::kX, 60, {10, 10}, Qt::transparent},
        {"xscale", act::kXScale, 200, {30, 10}, Qt::red},
        {"rotation", act::kRotation, 90, {10, 10}, Qt::transparent},
        {"alpha", act::kAlpha, 50, {10, 10}, QColor(255, 0, 0, 128)},
        {"visible", act::kVisible, 0, {10, 10}, Qt::transparent},
    };
    for (const Case& c : cases) {
        SwfBuilder b(100, 100, 12);
        b.Place(1, SquareSprite(b, Qt::red), {}, std::nullopt, 0, "box");
        b.Place(2, SquareSprite(b, Qt::blue), QTransform::fromTranslate(0, 60), std::nullopt, 0,
                "other");
        ActionWriter w;
        w.Push("box").Push(c.Property).Push(c.Value).Op(act::kSetProperty);
        b.Actions(w.Op(act::kStop));
        b.ShowFrame();
        b.Move(1, QTransform::fromTranslate(0, 30));
        b.Move(2, QTransform::fromTranslate(40, 60));
        b.ShowFrame();
        const auto m = Read(b.Finish());
        Scene scene(m);
        EXPECT_TRUE(Near(Draw(m, scene).pixelColor(c.Probe), c.Expected)) << c.Name;
        scene.GotoFrame(1);
        const QImage moved = Draw(m, scene);
        EXPECT_TRUE(Near(moved.pixelColor(c.Probe), c.Expected)) << c.Name << " after the move";
        EXPECT_TRUE(Near(moved.pixelColor(50, 70), Qt::blue)) << c.Name;
    }
    // Read back through the path forms a script uses.
    SwfBuilder b(100, 100, 12);
    b.Place(1, SquareSprite(b, Qt::red), QTransform::fromTranslate(15, 5), std::nullopt, 0, "box");
    ActionWriter w;
    w.Push("box").Push(act::kXScale).Push(50).Op(act::kSetProperty);
    w.Push("x").Push("box").Push(act::kX).Op(act::kGetProperty).Op(act::kSetVariable);
    w.Push("box").Op(act::kGetVariable).Push("_y").Push(25).Op(act::kSetMember);
    b.Actions(w);
    b.ShowFrame();
    Scene scene(Read(b.Finish()));
    for (const auto& [path, expected] :
         std::vector<std::pair<std::string, std::string>>{{"x", "15"},
                                                          {"box._y", "25"},
                                                          {"box._xscale", "50"},
                                                          {"box._currentframe", "1"},
                                                          {"box._totalframes", "1"}}) {
        EXPECT_EQ(scene.VariableText(path).value_or("(none)"), expected) << path;
    }
    EXPECT_NEAR(std::stod(scene.VariableText("box._width").value_or("0")), 10, 0.1);
}

// tellTarget sends the frame actions to a sprite, and a clip's methods do the same; a function
// called from the main timeline moves it with gotoAndStop, whose target frame's actions run.
TEST(MovieScript, TellTargetAndFunctionsMoveTimelines) {
    SwfBuilder b(100, 100, 12);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    SwfBuilder ball(100, 100, 12);
    for (int f = 0; f < 3; ++f) {
        if (f) ball.Remove(1);
        ball.Place(1, Square(b, colours[f]));
        ball.ShowFrame();
    }
    b.Place(1, b.DefineSprite(ball), {}, std::nullopt, 0, "ball");
    b.Place(2, b.DefineSprite(ball), QTransform::fromTranslate(50, 0), std::nullopt, 0, "pad");
    ActionWriter go; // function go(frame) { gotoAndStop(frame); return frame * 2; }
    go.PushRegister(1)
        .GotoFrame2(false)
        .PushRegister(1)
        .Push(2)
        .Op(act::kMultiply)
        .Op(act::kReturn);
    ActionWriter sum; // function sum(a, b) { return a + b; }
    sum.Push("a").Op(act::kGetVariable).Push("b").Op(act::kGetVariable).Op(act::kAdd2);
    sum.Op(act::kReturn);
    ActionWriter main;
    main.DefineFunction2("go", {{"frame", 1}}, 2, 0, go);
    main.DefineFunction("sum", {"a", "b"}, sum);
    main.SetTarget("ball").Op(act::kStop).GotoFrame(2).SetTarget("");
    main.Push(2).Push(1).Push("pad").Op(act::kGetVariable).Push("gotoAndStop");
    main.Op(act::kCallMethod).Op(act::kPop);
    main.Push("twice").Push(3).Push(1).Push("go").Op(act::kCallFunction).Op(act::kSetVariable);
    main.Push("total").Push(3).Push(2).Push(2).Push("sum").Op(act::kCallFunction);
    main.Op(act::kSetVariable);
    b.Actions(main);
    b.ShowFrame();
    b.ShowFrame();
    ActionWriter third;
    third.Push("entered").Push("yes").Op(act::kSetVariable).Op(act::kStop);
    b.Actions(third);
    b.ShowFrame();
    b.ShowFrame();
    const auto m = Read(b.Finish());
    Scene scene(m);
    scene.Tick(); // the sprites stay where they were told

    const act::Clip& root = scene.Root();
    EXPECT_EQ(root.State.Frame, 2);
    EXPECT_FALSE(root.State.Playing);
    EXPECT_EQ(scene.VariableText("entered").value_or(""), "yes");
    EXPECT_EQ(scene.VariableText("twice").value_or(""), "6");
    EXPECT_EQ(scene.VariableText("total").value_or(""), "5");
    const QImage image = Draw(m, scene);
    EXPECT_TRUE(Near(image.pixelColor(10, 10), Qt::blue));  // ball on its third frame
    EXPECT_TRUE(Near(image.pixelColor(60, 10), Qt::green)); // pad on its second
    EXPECT_EQ(scene.VariableText("ball._currentframe").value_or(""), "3");
}

// A sprite used as a mask is a clip of the scene: scripts move it, and the mask moves with it.
TEST(MovieScript, SpriteMasksFollowTheirScripts) {
    SwfBuilder b(100, 100, 12);
    const uint16_t mask = SquareSprite(b, Qt::black);
    b.Place(1, mask, {}, std::nullopt, 2, "hole");
    b.Place(2, Square(b, Qt::red, 100));
    ActionWriter move;
    move.Push("hole").Push(act::kX).Push(50).Op(act::kSetProperty);
    move.Push("hole").Push(act::kY).Push(40).Op(act::kSetProperty);
    b.Actions(move);
    b.ShowFrame();
    const auto m = Read(b.Finish());
    Scene scene(m);
    const QImage image = Draw(m, scene);
    EXPECT_TRUE(Near(image.pixelColor(60, 50), Qt::red));
    EXPECT_EQ(image.pixelColor(10, 10).alpha(), 0);
}

// Actions run in the order of the frame's tags: a sprite placed before the frame's action tag
// runs its first frame's actions before the frame's, one placed after it runs after them, and
// a sprite's own sprite likewise within it.
TEST(MovieScript, NewSpritesRunTheirFirstFrameInTheOrderOfTheTags) {
    auto append = [](const char* letter) {
        ActionWriter w;
        w.Push("/:order").Push("/:order").Op(act::kGetVariable).Push(letter).Op(act::kAdd2);
        w.Op(act::kSetVariable);
        return w;
    };
    SwfBuilder b(100, 100, 12), inner(100, 100, 12), outer(100, 100, 12), late(100, 100, 12);
    inner.Actions(append("i"));
    inner.ShowFrame();
    outer.Actions(append("o"));
    outer.Place(1, b.DefineSprite(inner));
    outer.ShowFrame();
    late.Actions(append("l"));
    late.ShowFrame();
    b.Place(1, b.DefineSprite(outer));
    b.Actions(append("m"));
    b.Place(2, b.DefineSprite(late));
    b.ShowFrame();
    b.ShowFrame();
    Scene scene(Read(b.Finish('F', 6)));
    EXPECT_EQ(scene.VariableText("order").value_or(""), "oiml");
    scene.Tick(); // sprites of one frame do not run it again; the main timeline runs none
    EXPECT_EQ(scene.VariableText("order").value_or(""), "oiml");
}

// Loops without end, strings and stacks that grow without end, and endless recursion stop
// the frame's actions at their bound, and are reported, also by --movie-info.
TEST(MovieScript, RunawayScriptsAreBoundedAndReported) {
    ActionWriter loop;
    loop.Mark("top").Jump("top");
    ActionWriter doubling;
    doubling.Push("s").Push("x").Op(act::kSetVariable).Mark("top");
    doubling.Push("s").Push("s").Op(act::kGetVariable).Push("s").Op(act::kGetVariable);
    doubling.Op(act::kAdd2).Op(act::kSetVariable).Jump("top");
    ActionWriter pushing;
    pushing.Mark("top").Push(1).Jump("top");
    ActionWriter self;
    self.Push(0).Push("f").Op(act::kCallFunction);
    ActionWriter recursion;
    recursion.DefineFunction("f", {}, self).Push(0).Push("f").Op(act::kCallFunction);
    const std::vector<std::pair<ActionWriter, std::string>> cases = {
        {loop, "steps"},
        {doubling, "string length"},
        {pushing, "stack depth"},
        {recursion, "nested calls"},
    };
    for (const auto& [script, why] : cases) {
        SwfBuilder b(100, 100, 12);
        b.Actions(script);
        b.Actions(ActionWriter().Push("after").Push(1).Op(act::kSetVariable));
        b.ShowFrame();
        b.Actions(ActionWriter().Push("later").Push(1).Op(act::kSetVariable));
        b.ShowFrame();
        const QByteArray file = b.Finish();
        Scene scene(Read(file));
        EXPECT_TRUE(Reported(scene, why)) << why;
        EXPECT_FALSE(scene.VariableText("after")) << why; // the rest of that frame stopped
        scene.Tick();
        EXPECT_TRUE(scene.VariableText("later")) << why; // the next frame runs again
        const std::string info =
            movie::MovieInfoText("m.swf", {file.constData(), size_t(file.size())});
        EXPECT_NE(info.find("script: a script"), std::string::npos) << info;
    }
}

TEST(MovieScript, GetUrlIsReportedNotOpenedAndUnsupportedActionsAreNamed) {
    SwfBuilder b(100, 100, 12);
    ActionWriter w;
    w.GetURL("http://example.com/a", "_blank");
    w.Push("http://example.com/b").Push("_self").Raw(act::kGetURL2, QByteArray(1, '\0'));
    w.Push(1).Push(2).Push(3).Op(act::kCloneSprite); // skipped, its arguments taken
    w.Push("done").Push(true).Op(act::kSetVariable);
    b.Actions(w);
    b.ShowFrame();
    const QByteArray file = b.Finish();
    Scene scene(Read(file));
    EXPECT_TRUE(Reported(scene, "getURL ignored: http://example.com/a"));
    EXPECT_TRUE(Reported(scene, "getURL ignored: http://example.com/b"));
    EXPECT_EQ(scene.VariableText("done").value_or(""), "true");
    const std::string info = movie::MovieInfoText("m.swf", {file.constData(), size_t(file.size())});
    for (const char* expected : {"CloneSprite x 1", "getURL ignored: http://example.com/a"})
        EXPECT_NE(info.find(expected), std::string::npos) << expected << "\n" << info;
}

// Byte code that branches into the middle of a record, past its end, or declares a function
// longer than the code ends the program there instead of running wild.
TEST(MovieScript, DamagedBranchesEndTheProgram) {
    const std::vector<QByteArray> codes = {
        QByteArray("\x99\x02\x00\xfd\xff", 5),                      // jump back into its own record
        QByteArray("\x99\x02\x00\x00\x40", 5),                      // jump far past the end
        QByteArray("\x9b\x07\x00\x66\x00\x00\x00\xff\xff\x17", 10), // body longer than the code
        QByteArray("\x96\x03\x00\x0a\x00\x00", 6),                  // a push of an unknown type
    };
    for (const QByteArray& code : codes) {
        SwfBuilder b(100, 100, 12);
        b.RawTag(12, code + ActionWriter().Push("after").Push(1).Op(act::kSetVariable).Bytes());
        b.ShowFrame();
        Scene scene(Read(b.Finish()));
        EXPECT_TRUE(scene.Reports().empty());
    }
}
