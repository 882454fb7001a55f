// Movies written by an independent SWF writer (FreeHEP's Graphics2D exporter), for the reference
// comparison: shapes, strokes, gradients, text and images drawn through Java's Graphics2D.
//   java -cp FREEHEP_JARS FreeHepCorpus.java OUT_DIR
import java.awt.BasicStroke;
import java.awt.Color;
import java.awt.Dimension;
import java.awt.Font;
import java.awt.GradientPaint;
import java.awt.Graphics2D;
import java.awt.geom.AffineTransform;
import java.awt.geom.Ellipse2D;
import java.awt.geom.GeneralPath;
import java.awt.geom.RoundRectangle2D;
import java.awt.image.BufferedImage;
import java.io.File;
import java.util.Properties;
import java.util.function.Consumer;
import org.freehep.graphicsio.swf.SWFGraphics2D;

public class FreeHepCorpus {
    static final Dimension SIZE = new Dimension(300, 200);

    static void write(String dir, String name, Consumer<Graphics2D> draw) throws Exception {
        SWFGraphics2D g = new SWFGraphics2D(new File(dir, name + ".swf"), SIZE);
        Properties p = new Properties();
        p.setProperty(SWFGraphics2D.BACKGROUND, "true");
        p.setProperty(SWFGraphics2D.BACKGROUND_COLOR, "255, 255, 255");
        g.setProperties(p);
        g.startExport();
        draw.accept(g);
        g.endExport();
    }

    public static void main(String[] args) throws Exception {
        String dir = args[0];
        write(dir, "fh-shapes", g -> {
            g.setColor(new Color(220, 30, 30));
            g.fillRect(20, 20, 120, 80);
            g.setColor(Color.BLACK);
            g.setStroke(new BasicStroke(4));
            g.drawRect(20, 20, 120, 80);
            g.setColor(new Color(30, 40, 220));
            g.fill(new Ellipse2D.Double(175, 25, 110, 90));
            g.setColor(new Color(20, 180, 60));
            g.setStroke(new BasicStroke(6, BasicStroke.CAP_ROUND, BasicStroke.JOIN_ROUND));
            GeneralPath wave = new GeneralPath();
            wave.moveTo(20, 160);
            wave.curveTo(80, 110, 140, 210, 200, 150);
            wave.quadTo(240, 120, 280, 170);
            g.draw(wave);
        });
        write(dir, "fh-gradients", g -> {
            g.setPaint(new GradientPaint(20, 0, new Color(30, 40, 220), 280, 0, Color.WHITE));
            g.fillRect(20, 20, 260, 60);
            g.setPaint(new GradientPaint(0, 100, new Color(220, 30, 30), 0, 180,
                                         new Color(240, 200, 40)));
            g.fill(new RoundRectangle2D.Double(20, 100, 260, 80, 30, 30));
        });
        write(dir, "fh-transforms", g -> {
            AffineTransform saved = g.getTransform();
            g.translate(150, 100);
            for (int i = 0; i < 6; ++i) {
                g.setColor(Color.getHSBColor(i / 6f, 0.8f, 0.85f));
                g.fillRect(10, -8, 80, 16);
                g.rotate(Math.PI / 3);
            }
            g.setTransform(saved);
            g.scale(2, 1);
            g.setColor(new Color(29, 78, 117, 160));
            g.fillOval(5, 10, 40, 40);
        });
        write(dir, "fh-text", g -> {
            g.setColor(new Color(29, 78, 117));
            g.setFont(new Font("SansSerif", Font.PLAIN, 28));
            g.drawString("Hello, movie", 20, 60);
            g.setColor(new Color(220, 30, 30));
            g.setFont(new Font("Serif", Font.BOLD, 40));
            g.drawString("Text 42", 30, 140);
        });
        write(dir, "fh-image", g -> {
            BufferedImage image = new BufferedImage(64, 48, BufferedImage.TYPE_INT_RGB);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x)
                    image.setRGB(x, y, ((x * 4) << 16) | ((y * 5) << 8) | (((x + y) * 2) & 0xFF));
            g.drawImage(image, 20, 20, null);
            g.drawImage(image, 120, 40, 160, 120, null);
        });
    }
}
