#pragma once
// Runs the built player under a driver script in a child process and collects what it left.
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <string>

struct PlayerRun {
    int ExitCode = -1;
    QString StdErr;
    QJsonObject Dump; // the last `dump` of the script, when it wrote one to DumpPath
};

// A temporary title folder: media/defin1.htm and any other files, removed with the object.
class TitleFixture {
  public:
    TitleFixture();
    ~TitleFixture();
    // Writes a file under the title folder (name with "/" separators; text taken as UTF-8 and
    // stored in code page 1250 unless raw is set).
    void Write(const std::string& name, const std::string& text, bool raw = false);
    void WriteDefinition(const std::string& utf8Text) { Write("media/defin1.htm", utf8Text); }
    // Copies a picture the test made into the title.
    void WriteImage(const std::string& name, const class QImage& image, const char* format);
    std::string Dir() const { return dir_; }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  private:
    std::string dir_;
};

// Runs `sibrena --title DIR --script <script>`; the script may use {dump} and {dir} which are
// replaced by a dump file path and the title folder. Extra arguments follow; the environment is
// this process's unless one is given (QT_QPA_PLATFORM is offscreen in either).
PlayerRun RunPlayer(const std::string& titleDir, const std::string& script,
                    const QStringList& extra = {},
                    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());

// Runs the built player with these arguments and no display at all (no DISPLAY, WAYLAND_DISPLAY
// or QT_QPA_PLATFORM), as from a shell on a server.
struct ProgramRun {
    int ExitCode = -1; // -1 when it crashed or did not end
    std::string Out;
    std::string Err;
};
ProgramRun RunWithoutDisplay(const QStringList& args);

// A dump the script wrote to a file; empty when there is none.
QJsonObject ReadDumpFile(const QString& path);
// The control of the dump with that id ("Images[0]", "Label1"); empty when there is none.
QJsonObject DumpControlById(const QJsonObject& dump, const QString& id);
// The page objects of the dump built by a definition line.
QList<QJsonObject> ControlsOfLine(const QJsonObject& dump, int line);
