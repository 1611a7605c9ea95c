#pragma once

namespace Tessel::Graphics {

// A platform-neutral font: a face name (UTF-8), a character width (stored
// only), a height in pixels, a rendering quality (0 default, 1 antialiased,
// 2 "cleartype", 3 not antialiased), a weight (only 700 is bold), italic,
// underline, a reserved style flag and an escapement (rotation in degrees).
class IFontDescription
{
public:
  virtual void SetFaceName(const char* name) = 0;
  virtual const char* GetFaceName() const = 0;
  virtual void SetWidth(int width) = 0;
  virtual int GetWidth() const = 0;
  virtual void SetHeight(int height) = 0;
  virtual int GetHeight() const = 0;
  virtual void SetQuality(int quality) = 0;
  virtual int GetQuality() const = 0;
  virtual void SetWeight(int weight) = 0;
  virtual int GetWeight() const = 0;
  virtual void SetItalic(bool italic) = 0;
  virtual bool GetItalic() const = 0;
  virtual void SetUnderline(bool underline) = 0;
  virtual bool GetUnderline() const = 0;
  virtual void SetReservedStyle(bool reserved) = 0;
  virtual bool GetReservedStyle() const = 0;
  virtual void SetEscapement(float degrees) = 0;
  virtual float GetEscapement() const = 0;
  virtual ~IFontDescription() = default;
};

} // namespace Tessel::Graphics
