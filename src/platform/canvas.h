// Our CPU rasteriser: sprite painters draw their frames into a Canvas once, and the back
// ends upload the pixels. Anti-aliased shapes, gradients and outlines; colours are 24-bit
// with red in the low byte plus a separate alpha 0..1.
//
// Coordinates are in pixels with (0, 0) the top-left corner of the top-left pixel, so the
// centre of pixel (i, j) is (i + 0.5, j + 0.5). Every call composites "over" what is
// already there, in straight alpha, and clips to the canvas.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace glorp {

class Canvas {
 public:
  Canvas(int w, int h);
  int width() const { return w_; }
  int height() const { return h_; }
  // Straight (not premultiplied) RGBA, 8 bits each, R first in memory; row-major.
  const std::vector<std::uint8_t>& rgba() const { return px_; }
  // Hands the pixels over, leaving the canvas empty (0 x 0).
  std::vector<std::uint8_t> takePixels();
  std::uint32_t pixel(int x, int y) const;  // 0xAABBGGRR; 0 outside the canvas
  double alphaAt(int x, int y) const;       // 0..1; 0 outside the canvas

  void clear();
  void fillRect(double x, double y, double w, double h, int colour, double alpha = 1);
  void fillRoundRect(double x, double y, double w, double h, double radius, int colour, double alpha = 1);
  void strokeRoundRect(double x, double y, double w, double h, double radius, double width, int colour,
                       double alpha = 1);
  void fillCircle(double cx, double cy, double r, int colour, double alpha = 1);
  // fillCircle for each radius in turn, one over the other, all round one centre: the same
  // pixels, in one pass that works each pixel out once.
  void fillConcentricCircles(double cx, double cy, const std::vector<double>& radii, int colour,
                             double alpha = 1);
  void strokeCircle(double cx, double cy, double r, double width, int colour, double alpha = 1);
  void fillEllipse(double cx, double cy, double rx, double ry, int colour, double alpha = 1);
  void strokeEllipse(double cx, double cy, double rx, double ry, double width, int colour, double alpha = 1);
  // Polygons fill by the non-zero rule; x0,y0,x1,y1,...
  void fillPolygon(const std::vector<double>& xy, int colour, double alpha = 1);
  // Several contours as one shape (a contour wound the other way cuts a hole).
  void fillContours(const std::vector<std::vector<double>>& contours, int colour, double alpha = 1);
  // Strokes have round joins and caps.
  void strokePolygon(const std::vector<double>& xy, double width, int colour, double alpha = 1,
                     bool closed = true);
  void line(double x1, double y1, double x2, double y2, double width, int colour, double alpha = 1);
  // Gradients: radial from the centre colour to the edge colour; linear top to bottom.
  void fillCircleRadial(double cx, double cy, double r, int inner, int outer, double alpha = 1);
  void fillRectVertical(double x, double y, double w, double h, int top, int bottom, double alpha = 1);
  void fillEllipseVertical(double cx, double cy, double rx, double ry, int top, int bottom, double alpha = 1);
  void fillRoundRectVertical(double x, double y, double w, double h, double radius, int top, int bottom,
                             double alpha = 1);
  // Linear gradient over the polygon's own height, top to bottom.
  void fillPolygonVertical(const std::vector<double>& xy, int top, int bottom, double alpha = 1);
  // Shaded fills: the colour of each covered pixel is shade(x, y) at the pixel centre.
  using Shader = std::function<int(double x, double y)>;
  void fillCircleShaded(double cx, double cy, double r, const Shader& shade, double alpha = 1);
  void fillPolygonShaded(const std::vector<double>& xy, const Shader& shade, double alpha = 1);
  // Soft shadow: the current content's alpha, blurred and offset, drawn beneath it.
  void dropShadow(double dx, double dy, double blur, double alpha);
  // Outline around the current content's silhouette, drawn beneath it.
  void outlineSilhouette(double width, int colour, double alpha = 1);
  // Another canvas composited over this one with its top-left at (x, y) (whole pixels).
  void blit(const Canvas& src, int x, int y, double alpha = 1);
  // Keeps only the part of the content inside the other canvas's alpha (same size).
  void maskBy(const Canvas& mask);

  // Text in the DejaVu faces, `size` pixels tall (em), anchored by `halign` (0 left,
  // 1 centre, 2 right) at x and centred on y by the height of its digits and capitals.
  // Returns false when no font could be opened (nothing is drawn).
  enum class Face { Sans, SansBold, CondensedBold, MonoBold };
  bool text(double x, double y, std::string_view s, double size, int colour, double alpha = 1,
            Face face = Face::SansBold, int halign = 1);
  // The width `text` would take, in pixels (0 when no font).
  static double textWidth(std::string_view s, double size, Face face = Face::SansBold);

  // While one lives, this thread's canvases blend in doubles, as painting first did: the
  // integer blend is held to within 1 of it in every channel.
  class ReferenceBlending {
   public:
    ReferenceBlending();
    ~ReferenceBlending();
    ReferenceBlending(const ReferenceBlending&) = delete;
    ReferenceBlending& operator=(const ReferenceBlending&) = delete;

   private:
    bool was_;
  };

 private:
  // Blends n pixels of row y from x0, pixel i with alpha a[i] (0 or less: untouched) in
  // colours[i], or in `colour` when colours is null. Clips to the canvas.
  void blendRow(int y, int x0, int n, const double* a, const int* colours, int colour);
  int w_, h_;
  std::vector<std::uint8_t> px_;
};

}  // namespace glorp
