// The handler table: rows checked when assembled, handlers given by name with the name the dump
// shows, and a name the table lacks refused where it is bound.
#include "commands/HandlerTable.h"

#include "commands/PlayerFixture.h"

#include <array>
#include <stdexcept>

namespace {
void Click(PlayerContext&, TObject*) {}
void Down(PlayerContext&, TObject*, TMouseButton, TShiftState, int, int) {}
} // namespace

TEST(HandlerTable, RefusesBrokenRows) {
    struct Case {
        const char* what;
        std::vector<HandlerRow> rows;
        const char* message; // a part of the error's text
    };
    const Case cases[] = {
        {"no name", {{.Name = "", .Notify = Click}}, "has no name"},
        {"no function", {{.Name = "a"}}, "\"a\" needs exactly one function"},
        {"two functions", {{.Name = "b", .Notify = Click, .Mouse = Down}}, "\"b\" needs exactly"},
        {"name twice", {{.Name = "c", .Notify = Click}, {.Name = "c", .Mouse = Down}}, "two rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::array<std::span<const HandlerRow>, 1> families = {c.rows};
        try {
            AssembleHandlerTable(families);
            ADD_FAILURE() << "accepted";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(HandlerTable, HandlersAreGivenByNameAndKind) {
    PlayerFixture f;
    f.Start("<page pagename=\"p\">\n</page>\n");
    PlayerContext& ctx = MainContext();
    EXPECT_EQ(MouseHandler(ctx, "presunMouseDown").Name(), "presunMouseDown");
    EXPECT_EQ(NotifyHandler(ctx, "Timerluz").Name(), "Timerluz");
    EXPECT_THROW(MouseHandler(ctx, "nikdo"), std::logic_error);
    EXPECT_THROW(NotifyHandler(ctx, "presunMouseDown"), std::logic_error); // a mouse handler
    // The form's fixed controls and timers carry their handlers from the table.
    EXPECT_EQ(f.form->Button1->OnMouseDown.Name(), "Button1MouseDown");
    EXPECT_EQ(f.form->SearchTimer.OnTimer().Name(), "Timer5Timer");
}
