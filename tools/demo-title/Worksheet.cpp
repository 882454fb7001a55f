/*
 * Draws a one-page A4 worksheet into a PDF with QPdfWriter: a band of waves, a title, a name and
 * class line, the numbered questions from kQuestions each with its answer rules, and a footer.
 * Sizes come from a unit of one hundredth of the printable width, and each block moves down a
 * running y. The footer is placed from the page bottom and does not follow y. A painter that
 * cannot begin or end throws std::runtime_error.
 */
#include "Worksheet.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <stdexcept>

namespace {

constexpr int kDpi = 150;

struct Question {
    const char* text;
    // The number of ruled answer lines drawn under the question; 0 for a question answered by
    // marking words in its own text.
    int answerLines;
};

// The questions follow the pages of the title, so the sheet can be filled in while playing it.
const Question kQuestions[] = {
    {"Seřaď úseky řeky od pramene k ústí: dolní tok, pramen, střední tok, horní tok.", 1},
    {"Doplň: Voda v horním toku je studená, rychlá a bohatá na …", 1},
    {"Proč se řeka ve středním a dolním toku stáčí do zákrutů (meandrů)?", 2},
    {"Zakroužkuj živočichy, které můžeš potkat u řeky: pstruh, velbloud, vydra, ledňáček, "
     "tučňák, rak říční.",
     0},
    {"Co je lužní les a proč ho řeka na jaře zaplavuje?", 3},
    {"Jak můžeš ty sám pomoci, aby voda v řece zůstala čistá?", 3},
};

void DrawWaves(QPainter& painter, const QRectF& band) {
    const QColor colours[] = {QColor(120, 180, 220), QColor(60, 130, 190), QColor(30, 90, 150)};
    for (int k = 0; k < 3; ++k) {
        QPainterPath path;
        // The three lines sit at 30, 55 and 80 percent of the band's height, from light to dark
        // blue.
        const double y = band.top() + band.height() * (0.3 + 0.25 * k);
        path.moveTo(band.left(), y);
        // Each step of one eighth of the width draws a crest and then a trough, each a quadratic
        // arc across one sixteenth.
        for (double x = band.left(); x <= band.right(); x += band.width() / 8) {
            path.quadTo(x + band.width() / 32, y - band.height() * 0.15, x + band.width() / 16, y);
            path.quadTo(x + 3 * band.width() / 32, y + band.height() * 0.15, x + band.width() / 8,
                        y);
        }
        painter.setPen(QPen(colours[k], band.height() * 0.08, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(path);
    }
}

} // namespace

void WriteWorksheet(const QString& path) {
    QPdfWriter pdf(path);
    pdf.setTitle(QString::fromUtf8("Pracovní list: Řeka"));
    pdf.setCreator("sibrena demo-title");
    // The viewport is in device pixels at this resolution. With 15 mm margins the text width is
    // 180 mm, about 1063 pixels at 150 dpi, so unit is about 10.6.
    pdf.setResolution(kDpi);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&pdf)) throw std::runtime_error("cannot write " + path.toStdString());
    painter.setRenderHint(QPainter::Antialiasing);

    const QRectF page = painter.viewport();
    const double unit = page.width() / 100; // one hundredth of the text width
    double y = 0;

    DrawWaves(painter, QRectF(0, y, page.width(), unit * 6));
    y += unit * 8;

    // The point size 1 is replaced by setPixelSize, so every font scales with unit and not with
    // the resolution.
    QFont title("DejaVu Sans", 1);
    title.setPixelSize(int(unit * 4.2));
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(20, 70, 120));
    painter.drawText(QRectF(0, y, page.width(), unit * 7), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8("Pracovní list: Řeka od pramene k lužnímu lesu"));
    y += unit * 10;

    QFont body("DejaVu Sans", 1);
    body.setPixelSize(int(unit * 2.6));
    painter.setFont(body);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, y, page.width(), unit * 4), Qt::AlignLeft,
                     QString::fromUtf8("Jméno: ______________________________     "
                                       "Třída: ____________"));
    y += unit * 8;

    int number = 1;
    const QPen rule(QColor(170, 190, 210), unit * 0.15);
    for (const Question& question : kQuestions) {
        const QString text = QString::number(number++) + ". " + QString::fromUtf8(question.text);
        const QRectF box(0, y, page.width(), unit * 12);
        QRectF used;
        painter.setPen(Qt::black);
        // used receives the rectangle the wrapped text actually took, so a question of one line
        // and one of three both advance y by their real height, not by the 12-unit box.
        painter.drawText(box, Qt::AlignLeft | Qt::TextWordWrap, text, &used);
        y += used.height() + unit * 2.5;
        painter.setPen(rule);
        for (int i = 0; i < question.answerLines; ++i) {
            // Each rule is 4.5 units below the previous one and starts 3 units from the left,
            // under the question number.
            y += unit * 4.5;
            painter.drawLine(QPointF(unit * 3, y), QPointF(page.width(), y));
        }
        y += unit * 4;
    }

    QFont small = body;
    small.setPixelSize(int(unit * 2));
    small.setItalic(true);
    painter.setFont(small);
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(QRectF(0, page.height() - unit * 5, page.width(), unit * 4), Qt::AlignCenter,
                     QString::fromUtf8("Ukázkový titul přehrávače Sibrena: Řeka"));
    // The PDF is complete only once end() succeeds, so its failure is reported like a failed
    // start.
    if (!painter.end()) throw std::runtime_error("cannot finish " + path.toStdString());
}
