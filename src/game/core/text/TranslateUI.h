// Components that keep a Text showing a key's text in the current language.
#pragma once

#include "game/core/QelBehaviour.h"

namespace Qel {

class Text;

class TranslateUI : public QelBehaviour {
 public:
  static void Describe(Type<TranslateUI>& type);
  void OnEnable() override { UpdateText(); }

  void UpdateText();
  void UpdateKey(const std::string& newKey);

  std::string key;
  /// The one on this object, unless set.
  Ref<Text> textComponent;
  /// Highlights what stands between <h> and </h>.
  bool useRichText = false;

 protected:
  virtual std::string Translate() const;
};

/// Two texts with a space between them.
class TranslateUIConcat : public TranslateUI {
 public:
  static void Describe(Type<TranslateUIConcat>& type);

  std::string otherKey;

 private:
  std::string Translate() const override;
};

/// Fills a placeholder with words that need no translating, such as a number.
class TranslateUIConst : public TranslateUI {
 public:
  static void Describe(Type<TranslateUIConst>& type);
  void UpdateConstText(const std::string& newText);

  std::string variable = "number";
  std::string constText;

 private:
  std::string Translate() const override;
};

/// Fills a placeholder with the text of another key.
class TranslateUIExtra : public TranslateUI {
 public:
  static void Describe(Type<TranslateUIExtra>& type);
  void UpdateExtraKey(const std::string& newExtraKey);

  std::string variable = "number";
  std::string extraKey;

 private:
  std::string Translate() const override;
};

}  // namespace Qel
