// Our CPU rasteriser: sprite painters draw their frames into a Canvas once, and the back
// ends upload the pixels. Anti-aliased shapes, gradients and outlines; colours are 24-bit
// with red in the low byte plus a separate alpha 0..1.
#pragma once

#include <cstdint>
#include <vector>

namespace glorp {

class Canvas {
 public:
  Canvas(int w, int h);
  int width() const { return w_; }
  int height() const { return h_; }
  // Straight (not premultiplied) RGBA, 8 bits each, R first in memory; row-major.
  const std::vector<std::uint8_t>& rgba() const { return px_; }
  std::uint32_t pixel(int x, int y) const;  // 0xAABBGGRR

  void clear();
  void fillRect(double x, double y, double w, double h, int colour, double alpha = 1);
  void fillRoundRect(double x, double y, double w, double h, double radius, int colour, double alpha = 1);
  void strokeRoundRect(double x, double y, double w, double h, double radius, double width, int colour,
                       double alpha = 1);
  void fillCircle(double cx, double cy, double r, int colour, double alpha = 1);
  void strokeCircle(double cx, double cy, double r, double width, int colour, double alpha = 1);
  void fillEllipse(double cx, double cy, double rx, double ry, int colour, double alpha = 1);
  void strokeEllipse(double cx, double cy, double rx, double ry, double width, int colour, double alpha = 1);
  void fillPolygon(const std::vector<double>& xy, int colour, double alpha = 1);
  void strokePolygon(const std::vector<double>& xy, double width, int colour, double alpha = 1, bool closed = true);
  void line(double x1, double y1, double x2, double y2, double width, int colour, double alpha = 1);
  // Gradients: radial from the centre colour to the edge colour; linear top to bottom.
  void fillCircleRadial(double cx, double cy, double r, int inner, int outer, double alpha = 1);
  void fillRectVertical(double x, double y, double w, double h, int top, int bottom, double alpha = 1);
  void fillEllipseVertical(double cx, double cy, double rx, double ry, int top, int bottom, double alpha = 1);
  // Soft shadow: the current content's alpha, blurred and offset, drawn beneath it.
  void dropShadow(double dx, double dy, double blur, double alpha);
  // Outline around the current content's silhouette.
  void outlineSilhouette(double width, int colour, double alpha = 1);

 private:
  void blend(int x, int y, int colour, double a);
  int w_, h_;
  std::vector<std::uint8_t> px_;
};

}  // namespace glorp
