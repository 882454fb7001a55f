/*
 * Asks for a title folder by handing ChooseTitle a folder-picking callback and a warning box for
 * folders that are no title; each picker opens at the folder last chosen or named.
 */
#include "TitleChooser.h"

#include "shell/TForm1.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace {
void TellProblem(const TitleLookup& title) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kApplicationTitle),
                    QString::fromStdString(title.ReasonCs()), QMessageBox::Ok);
    box.exec();
}
} // namespace

std::optional<TitleLookup> AskForTitle(const std::optional<TitleLookup>& firstProblem) {
    QString start = QDir::homePath();
    if (firstProblem) {
        TellProblem(*firstProblem);
        start = QString::fromStdString(firstProblem->Folder);
    }
    return ChooseTitle(
        [&]() -> std::optional<std::string> {
            const QString folder = QFileDialog::getExistingDirectory(
                nullptr, QString::fromUtf8(kChooseTitleCaption), start);
            // An empty path means the dialog was cancelled; it goes on as no folder.
            if (folder.isEmpty()) return std::nullopt;
            start = folder;
            return folder.toStdString();
        },
        TellProblem);
}
