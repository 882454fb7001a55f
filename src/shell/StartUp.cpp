/*
 * Runs the window's start-up under RunGuarded and, when it fails, keeps the window usable with a
 * centred message and a button that closes it. The exception's text is kept for the message, and a
 * fixed text is used when it has none.
 */
#include "shell/StartUp.h"

#include "shell/TForm1.h"
#include "ui/Cp1250.h"
#include "ui/Errors.h"

#include <memory>

namespace {

// The controls of a failed start; they live as long as the program.
struct StartFailureControls {
    TLabel Message;
    TButton CloseButton;
};

void ShowStartFailure(TForm1& form, const std::string& messageUtf8) {
    // Static, so the label and button outlive this call; a later failure assigns a new pair, which
    // destroys the previous one.
    static std::unique_ptr<StartFailureControls> controls;
    controls = std::make_unique<StartFailureControls>();
    TLabel& label = controls->Message;
    label.Name = "StartFailure";
    label.Tag = -1;
    label.Transparent = true;
    label.Font.SetName("Tahoma");
    label.Font.SetHeight(-16);
    label.SetAutoSize(false);
    label.SetWordWrap(true);
    label.SetAlignment(TAlignment::taCenter);
    label.SetBounds(112, 280, 800, 140);
    label.SetCaption(Utf8ToCp1250(messageUtf8));
    label.SetParent(&form);
    TButton& button = controls->CloseButton;
    button.Name = "StartFailureClose";
    button.Tag = -1;
    button.Caption = Utf8ToCp1250("Zavřít");
    button.SetBounds(462, 440, 100, 30);
    button.OnClick = {"CloseWindow", [&form](TObject*) { form.Close(); }};
    button.SetParent(&form);
}

} // namespace

bool StartPlayer(TForm1& form) {
    std::string failure;
    const bool ok = RunGuarded([&] {
        try {
            form.FormCreate();
        } catch (const std::exception& e) {
            failure = e.what();
            // Rethrown after keeping the text, so that RunGuarded still sees the failure and
            // returns false.
            throw;
        }
    });
    if (!ok) {
        form.Enabled = true;
        ShowStartFailure(form, failure.empty() ? "Titul se nepodařilo spustit." : failure);
    }
    return ok;
}
