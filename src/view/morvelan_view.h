// CMorvelanView: the child window that fills the main frame and shows the
// game. Through the hooks of its display base it owns everything that is
// rebuilt on a display-mode change (work and well images, score font, skin
// images, its own sound device and effects); it also owns the running
// animations and the side-panel caches, and points at the game model.
//
// Everything runs on the window thread. The operations are spread over
// several source files by concern (layout, rendering, frame update,
// landing, screens, animations); this header is the whole class.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "audio/ds_sound.h"
#include "audio/ds_sound_manager.h"
#include "base/hresult.h"
#include "framework/window.h"
#include "framework/window_impl.h"
#include "game/game_state.h"
#include "game/piece_kind.h"
#include "game/rules_clock.h"
#include "game/still_screen.h"
#include "game/well.h"
#include "gfx/dd_surface.h"
#include "gfx/ddraw_window.h"
#include "gfx/font_surface.h"
#include "gfx/surface_pool.h"
#include "platform/clock/clock.h"
#include "platform/video/changed_area.h"
#include "platform/video/geometry.h"
#include "platform/window/window_styles.h"
#include "platform/window/window_timer.h"
#include "platform/window/window_types.h"
#include "view/image_records.h"
#include "view/keys_in_force.h"
#include "view/piece_rendering.h"
#include "view/settings_shown.h"
#include "view/volume_indicator.h"

class Animation;
class BestScores;
class CMusicPlayer;

// Completion actions of an animation, applied in this bit order.
inline constexpr std::uint32_t kRedrawPreview1 = 1;
inline constexpr std::uint32_t kRedrawPreview2 = 2;
inline constexpr std::uint32_t kRedrawPreview3 = 4;
inline constexpr std::uint32_t kRedrawStore = 8;
inline constexpr std::uint32_t kRedrawWell = 16;
inline constexpr std::uint32_t kResumeFall = 32;

// The pause turns the music down by this many percent of level.
inline constexpr float kPausedMusicDrop = 10.0f;

class CMorvelanView : public CWindowImpl<CMorvelanView, DDrawWindowT<CWindow>> {
 public:
  // WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, no extended style.
  static constexpr std::uint32_t kWindowStyle = platform::WS_CHILD | platform::WS_VISIBLE |
                                                platform::WS_CLIPSIBLINGS |
                                                platform::WS_CLIPCHILDREN;
  static constexpr std::int32_t kClientWidth = 800;
  static constexpr std::int32_t kClientHeight = 600;
  static constexpr std::int32_t kWellWidth = 200;
  static constexpr std::int32_t kWellHeight = 400;

  // Where the executable lies; unless gameFolder says otherwise, the skin
  // and the sounds are found beside it. Nothing when the path cannot be
  // had. Tests point it elsewhere.
  using ExecutablePathSource = std::function<std::optional<std::wstring>()>;

  CMorvelanView();
  // Deletes the animations left (without their completion actions), then
  // releases every surface and sound.
  ~CMorvelanView() override;

  // --- Display hooks and window (morvelan_view.cpp) ---

  // Slot 1. Finishes the running animations (they borrow the images),
  // then drops skin images, work and well images, font, sounds, and the
  // base's surfaces and device. S_OK.
  HRESULT ReleaseSurfaces() override;
  // Slot 2. E_POINTER without primary; E_FAIL when the well image or the
  // executable's path cannot be had; LoadLayout's failure unchanged; -1
  // (after the error box) when the path is gone before the sounds. A
  // missing work image, font or sound is not reported. The font and the
  // sounds wait for LoadHeld while holdLateLoads is set.
  HRESULT CreateSurfaces() override;
  // Slot 3. Windowed: caption on, the frame left at the player's size.
  // Full-screen: caption off. S_OK.
  HRESULT ApplyWindowStyle() override;

  // Map 0 only: WM_ERASEBKGND, WM_PAINT and WM_SIZE (except minimise).
  bool ProcessWindowMessage(platform::HWND hwnd, platform::UINT message, platform::WPARAM wParam,
                            platform::LPARAM lParam, platform::LRESULT& result,
                            std::uint32_t mapId = 0) override;
  // Shows the back surface whole again, in a window and in full screen.
  void OnPaint();
  // Minimising goes on to the default procedure; any other size keeps the
  // 800 x 600 back and work images, which the display scales.
  void OnSize(std::uint32_t sizeType, std::int32_t width, std::int32_t height);

  // --- Layout file (layout_loader.cpp) ---

  // Reads the fifteen images (and the optional best-scores picture) and
  // seven rectangles of `path` (images relative to the game's folder) and derives entryRect. S_OK,
  // or E_FAIL at the first missing key, path or bitmap, or a box value that cannot be drawn, with
  // loadFailure saying which; images loaded before a failure stay in their members. Images that
  // would take more than skinMemoryBytes together fail the load before the first is decoded.
  HRESULT LoadLayout(std::wstring_view path);

  // --- Live reload of the skin (skin_reload.cpp, skin_problems_overlay.cpp) ---

  // Loads layout.ini and its images anew on the current device, and the
  // view's effects; the next frames redraw the screen whole with them and
  // the game goes on. The running animations are finished first (they
  // borrow the images). On a failure the skin shown before stays whole,
  // with loadFailure saying why; S_FALSE, with nothing done, while the
  // loads the title holds back have yet to run.
  HRESULT ReloadSkin();
  // Lines shown over every screen, from the next frame on, until others
  // replace them; none: nothing shown.
  void ShowSkinProblems(std::vector<std::string> lines);
  const std::vector<std::string>& SkinProblemsShown() const { return skinProblems_; }

  // --- Well and side panel (well_rendering.cpp, panel_rendering.cpp) ---

  // Redraws the changed rows (all with `force`) of wellSurface; clears the
  // row flags and marks the board dirty when a row was drawn. The last row's
  // result (E_INVALIDARG without well image), S_OK when none was drawn.
  HRESULT RenderWellRows(bool force);
  // One row at `topLeft` of `image`, bevelled against its neighbours.
  // E_INVALIDARG for a row number outside 0..19.
  HRESULT DrawWellRow(DDSurface* image, Point topLeft, const RowImage& above, const RowImage& row,
                      const RowImage& below);
  // The well image over its background patch when it is dirty; clears that.
  // E_INVALIDARG for a null target; else the copy's result (S_OK if clean).
  // On the work image only the cells changed since are copied again when
  // that gives the same picture (see ComposesBoardInPart).
  HRESULT ComposeBoard(DDSurface* target);
  // The skin puts no side box over the board (decided by LoadLayout): the
  // board may be composed again where it changed only.
  bool ComposesBoardInPart() const { return boardInPart_ && !wholeRedrawsOnly; }
  // Nor do the boxes overlap one another: a box being emptied or redrawn
  // gets the background back only under the piece it showed.
  bool PatchesBoxesInPart() const { return boxesInPart_ && !wholeRedrawsOnly; }
  // Each box whose kind changed; the first DrawPiece failure is returned.
  HRESULT DrawPreviewBoxes(DDSurface* target);
  // The score when it changed. E_INVALIDARG for a null target.
  HRESULT DrawScore(DDSurface* target);
  // The store box when its kind changed; DrawPiece's result.
  HRESULT DrawStoreBox(DDSurface* target);
  // The board is to be composed again at the next frame (ComposeBoard). In
  // part only where the view recorded the change (BoardRecord); a board
  // already dirty or images that changed under it are composed whole.
  void MarkBoardDirty() {
    boardRecord_.Flagged(boardDirty_);
    boardDirty_ = true;
  }
  bool BoardDirty() const { return boardDirty_; }
  // Test seam: the board as if just composed, so that a test sees what
  // marks it again.
  void ClearBoardDirty() { boardDirty_ = false; }
  // What box `i` (previews 0..2, then BoxRecord::kStore) was last drawn
  // with; None: nothing drawn, and the next frame draws it.
  PieceKind DrawnKind(std::size_t i) const { return boxRecord_.Drawn(i); }
  void SetDrawnKind(std::size_t i, PieceKind kind) { boxRecord_.SetDrawn(i, kind); }
  std::array<PieceKind, 3> DrawnPreviewKinds() const {
    return {DrawnKind(0), DrawnKind(1), DrawnKind(2)};
  }

  // --- Frame update and modes (view_frame.cpp) ---

  // The display's presentation with the overlay over it; skipped while
  // `unseen`, and the first frame shown after that is shown whole.
  HRESULT Present() { return Present(platform::ChangedArea::All()); }
  HRESULT Present(const platform::ChangedArea& changed) {
    if (unseen) {
      missedPresent_ = true;
      return S_OK;
    }
    return PresentWithOverlay(missedPresent_ ? platform::ChangedArea::All() : changed);
  }

  // One frame: a still screen (at most three times after a change) or a
  // play step. E_FAIL without work image; otherwise what was presented.
  HRESULT UpdateFrame();
  // A still screen (no game, or a paused one) drawn its three times: the
  // frames to come draw nothing until something changes it.
  bool IsStill() const {
    return gameState && (!gameState->running || gameState->paused) && staticCount > 2 &&
           !indicatorWake_ && !volumeIndicator.WantsFrame(Ticks());
  }
  // Invalidates the view, deals a new game, redraws the well. S_OK.
  HRESULT StartNewGame();
  // The frame's mode operations, done here with the frame's music player
  // (which may be null) and its music volume in percent.
  void StopGame(CMusicPlayer* music);
  void PauseGame(CMusicPlayer* music, float musicVolume);
  void ResumeGame(CMusicPlayer* music, float musicVolume);

  // --- Landing and line clears (view_landing.cpp) ---

  // Fixes the resting piece, schedules the clear animations, scores,
  // spawns and glides the next piece in. S_OK, or PlacePiece's failure
  // (game over; nothing changed).
  HRESULT LandPiece();
  // 1 for no rows; S_OK after scheduling; else a failure code.
  HRESULT ScheduleRowFades(std::set<std::int32_t> rows);
  HRESULT ScheduleRowExplosions(std::set<std::int32_t> rows, DDOffScreenSurface* snapshot,
                                float delay);
  HRESULT ScheduleDropBands(std::set<std::int32_t> rows, float delay);

  // --- Still screens and the tumble (view_screens.cpp) ---

  void InvalidateView();
  void SetMenuScreen(std::int32_t screen);
  // Background onto the work image; clears backgroundDirty; the copy's result.
  HRESULT RestoreBackground();
  HRESULT DrawTitleScreen(DDSurface* target);
  HRESULT DrawGameOverScreen(DDSurface* target);
  HRESULT DrawPauseScreen(DDSurface* target);
  // The best scores in the skin's picture (or a panel of its colours)
  // over the background of bestScoresOver (best_scores_screen.cpp).
  // E_INVALIDARG for a null target; drawing failures are ignored.
  HRESULT DrawBestScoresScreen(DDSurface* target);
  // Over the controls picture, the keys in force when there are any to
  // show (controls_screen.cpp). E_INVALIDARG for a null target; drawing
  // failures are ignored.
  HRESULT DrawKeysInForce(DDSurface* target);
  // settingsShown on the skin's picture for it, else on a panel over the
  // background (settings_screen.cpp). E_INVALIDARG for a null target;
  // drawing failures are ignored.
  HRESULT DrawSettingsScreen(DDSurface* target);
  // Runs the whole tumble inside the call. E_POINTER without back or well image.
  HRESULT PlayTumble();

  // --- Animations (view_animations.cpp) ---

  // Runs the list once over `target`; the first negative Update stops it.
  HRESULT RunAnimations(DDSurface* target);
  // Applies the completion bits above. S_OK.
  HRESULT OnAnimationFinished(std::uint32_t completionActions);
  // Applies every animation's completion actions at once and deletes it,
  // for when the images they borrow are about to go (a mode change). S_OK.
  HRESULT FinishAnimations();
  HRESULT StartQueueGlide(float delay);
  // 1 when the store may not be used; S_OK when the glide started or the
  // request was remembered; else the glide's failure.
  HRESULT RequestStore();
  HRESULT StartStoreGlide();
  // A band of rows top..bottom-1 of the well image that falls by `rows`,
  // starting `delay` seconds from now; `last` gives it the full redraw and
  // the bang. E_INVALIDARG when bottom < top, E_FAIL when the band cannot
  // be made, E_OUTOFMEMORY; nothing is changed on a failure.
  HRESULT StartDropLines(std::int32_t top, std::int32_t bottom, std::int32_t rows, float delay,
                         bool last);

  // --- Members ---

  std::unique_ptr<DDOffScreenSurface> workSurface;
  std::unique_ptr<DDOffScreenSurface> wellSurface;  // 200 x 400, source key 0
  std::unique_ptr<DDFontSurface> scoreFont;
  // The keys in force and the volume indicator, made the first time
  // either is shown (SmallFont).
  std::unique_ptr<DDFontSurface> keysFont;
  std::unique_ptr<DDOffScreenSurface> backgroundImage;
  std::unique_ptr<DDOffScreenSurface> titleImage;
  std::unique_ptr<DDOffScreenSurface> pauseImage;
  std::unique_ptr<DDOffScreenSurface> gameOverImage;
  std::unique_ptr<DDOffScreenSurface> optionScreenImage;
  std::unique_ptr<DDOffScreenSurface> startImage;
  std::unique_ptr<DDOffScreenSurface> optionsImage;
  std::unique_ptr<DDOffScreenSurface> exitImage;
  // The skin's own best-scores picture, keyed; null: the game draws one.
  std::unique_ptr<DDOffScreenSurface> bestScoresImage;
  // Indexed by PieceKind; entry 0 stays null.
  std::array<std::unique_ptr<DDOffScreenSurface>, PieceKindCount> blockImages;
  // Run front to back each play frame; later ones draw over earlier ones.
  std::list<std::unique_ptr<Animation>> animations;
  DSSoundManager soundManager;
  std::unique_ptr<DSSound> bangSound;
  std::unique_ptr<DSSound> dropsSound;
  std::unique_ptr<DSSound> fadeSound;
  std::unique_ptr<DSSound> setPieceSound;
  std::unique_ptr<DSSound> tumbleSound;
  std::unique_ptr<DSSound> gameOverSound;
  GameState* gameState = nullptr;  // not owned; set by the main frame
  // The rules' clock, moved on by the main frame once a frame; not owned.
  // Null (the view tested alone): the machine's tick count and GameTimer.
  RulesClock* rulesClock = nullptr;
  // What the rules read as now (view_clock.cpp): milliseconds of the fall
  // and the rest, and seconds of the animations.
  std::uint32_t Ticks() const;
  double AnimationNow() const;
  // A replay's fast run (a seek, a check): frames are made, not shown.
  bool unseen = false;
  // A line shown over every frame (a replay's speed, time and keys) and
  // taken off the back surface again once shown, so that no frame the
  // game composes holds it; empty: none (view_overlay.cpp).
  std::wstring overlayText;
  const BestScores* bestScores = nullptr;  // not owned; null: an empty table
  // Empty while the controls picture shows the keys in force.
  KeysInForce keysInForce;
  SettingsShown settingsShown;
  // The skin's optional picture of the settings screen ([images]
  // settings), read the first time the screen shows; null: none, or one
  // that did not load.
  std::unique_ptr<DDOffScreenSurface> settingsImage;
  bool settingsImageTried = false;
  double fallSpeed = InitialFallSpeed;
  std::uint32_t lockTick = 0;  // touch-down tick; 0 while not resting
  bool pendingStore = false;
  std::int32_t menuScreen = kTitleScreen;
  // The screen the best scores were opened from, whose background they show.
  std::int32_t bestScoresOver = kTitleScreen;
  Rect entryRect;
  Rect boardRect;
  Rect nameRect;
  std::array<Rect, 3> previewRects{};
  Rect scoreRect;
  Rect storeRect;
  std::int32_t drawnScore = -1;  // -1: nothing drawn
  bool backgroundDirty = true;
  std::uint32_t staticCount = 0;
  // The message map's handled flag: set before a handler runs, which may
  // clear it; saved and restored around every dispatch.
  bool messageHandled = true;

  ExecutablePathSource executablePath;
  // Without sound the view opens no sound device and loads no effects.
  bool soundOn = true;

  // The volumes after a volume key, shown for a moment over every screen
  // (volume_indicator_frame.cpp).
  void ShowVolumes(const VolumeLevels& levels, VolumeShown which);
  VolumeIndicator volumeIndicator;

  // The effects' level in percent (100: full, as the game always was),
  // on the six effects now and on those made with the next display.
  void SetEffectsLevel(float percent);

  // Set for the game's start: CreateSurfaces makes what the title needs
  // (its images, the work and well images) and checks the other skin
  // images; it leaves loading those, the score font, the line clears'
  // surfaces, the sound device and the effects to LoadHeld, once the
  // title is on the screen.
  bool holdLateLoads = false;
  // Makes what CreateSurfaces left, if it left anything, and ends the
  // hold. S_OK (also with nothing to do); E_FAIL when a held image could
  // not be made after all (loadFailure says which; it stays null) or the
  // folder of the sounds cannot be had.
  HRESULT LoadHeld();

  // Where layout.ini, Skin/ and Sounds/ lie when the main frame found them
  // elsewhere than beside the executable (an installed prefix).
  std::optional<std::wstring> gameFolder;
  // Where Sounds/ lies when it is not beside layout.ini (a skin given
  // without sounds of its own plays the game's).
  std::optional<std::wstring> soundFolder;
  // Bytes the fifteen images may take decoded (4 a pixel), all together;
  // a skin beyond it is refused before any image is decoded.
  std::uint64_t skinMemoryBytes = std::uint64_t{256} << 20;

  // Why the last CreateSurfaces or LoadLayout failed, naming the file, in
  // UTF-8 for a person ("Skin/t.bmp: not a bitmap (bit count 64)"); empty
  // after a success and for failures that are not the skin's.
  std::string loadFailure;

  // The snapshot, strips, bands and scratches of the line clears and the
  // tumble, made with the skin's other surfaces and used again and again.
  SurfacePool animationSurfaces;

  // Test seam: every row of the well image is drawn whole, and every
  // compose of the board and patch of a box is whole, as for a skin whose
  // boxes overlap.
  bool wholeRedrawsOnly = false;
  // Test seam: every play frame copies the whole work image to the back
  // surface and presents the whole frame, as the game did before it
  // tracked changed parts; the reference those parts are held to.
  bool wholeFramesOnly = false;

 private:
  // keysFont, made on first use; null when it cannot be made.
  const DDFontSurface* SmallFont();
  // The indicator over `target` when it is shown now; on a still screen
  // (`wake`) the loop is woken when it is to go.
  void DrawVolumeIndicator(DDSurface* target, bool wake);
  // The timer for the indicator's going, when it is shown.
  void WakeForIndicator();
  platform::WindowTimer indicatorTimer_;
  // The timer came: the loop must run a frame, whose clock tells whether
  // the indicator is to go (the rules' clock moves on with frames only).
  bool indicatorWake_ = false;
  // Shows the back surface of a play frame, uploading only what differs
  // from the frame before (see UpdateFrame).
  HRESULT PresentFrame();
  // The steps of UpdateFrame.
  HRESULT ShowMenuScreen();
  HRESULT ShowPauseScreen();
  // Store box, previews, score and well onto the work image.
  HRESULT DrawPlayPanel();
  // What changed on the work image, and what the last frame drew over it,
  // onto the back surface.
  void CopyChangesToBack();
  // The piece resting on the stack, and its landing once the rest is over.
  HRESULT ShowRestingPiece(std::int32_t column, double fall, std::int32_t landing);
  HRESULT ShowFallingPiece(std::int32_t column, double fall, std::int32_t landing);
  HRESULT PresentWithOverlay(const platform::ChangedArea& changed);
  bool missedPresent_ = false;
  Rect overlayShown_{};  // where the overlay was on the screen
  std::unique_ptr<DDOffScreenSurface> overlayUnder_;
  // Of the back surface: where the last play frame drew over the work
  // image, and what this frame brought up to date from it.
  platform::ChangedArea overlays_ = platform::ChangedArea::All();
  platform::ChangedArea frameArea_ = platform::ChangedArea::All();

  // What the well image holds, and the work image under the board and in
  // the boxes, and whether the skin lets those be redrawn in part
  // (LoadLayout: the boxes and the board keep apart).
  WellRecord wellRecord_;
  BoardRecord boardRecord_;
  BoxRecord boxRecord_;
  bool boardInPart_ = false;
  bool boxesInPart_ = false;
  bool boardDirty_ = true;
  void ForgetWorkImage() {
    boardRecord_.Forget();
    boxRecord_.Forget();
  }
  // The background back over box `i` (BoxRecord's numbering) on the work
  // image: only over the piece it shows when that is known. The copy's
  // result (panel_rendering.cpp).
  HRESULT PatchBox(std::size_t i);
  // Box `i` on `target`: the background back over it, then `kind` drawn
  // in it; on the work image the record follows. DrawPiece's result.
  HRESULT RedrawBox(DDSurface* target, std::size_t i, PieceKind kind);
  const Rect& BoxRect(std::size_t i) const;

  // gameFolder, else the folder of the executable, without a trailing
  // separator.
  std::optional<std::wstring> GameFolder() const;
  HRESULT CreateSounds(const std::wstring& folder);
  HRESULT LoadFontAndSounds(const std::wstring& folder);
  bool lateLoadsHeld_ = false;  // CreateSurfaces left them for LoadHeld
  // Skin images that the title does not draw, checked by LoadLayout and
  // loaded by LoadHeld (layout_loader.cpp): the image's place in the
  // layout's table, its file, and its name for a person.
  struct HeldImage {
    std::size_t key;
    std::wstring path;
    std::string shownPath;
  };
  std::vector<HeldImage> heldImages_;
  std::uint64_t heldBudget_ = 0;  // what the skin may still take, for the held images
  HRESULT LoadHeldImages();
  // The options screen's or the best scores' picture (`member`), when
  // LoadHeldImages left it for its screen.
  void LoadScreenImage(std::unique_ptr<DDOffScreenSurface> CMorvelanView::*member);
  void LoadSettingsImage();
  void PlaceImage(std::unique_ptr<DDOffScreenSurface> CMorvelanView::*member, PieceKind kind,
                  std::unique_ptr<DDOffScreenSurface> image);
  // The green key of the images that show what lies behind them.
  void KeyImages();

  float effectsLevel_ = 100.0f;

  // The problems over the screen, drawn on `target` just before it is
  // shown (skin_problems_overlay.cpp), and their font, made on first use.
  void DrawSkinProblems(DDSurface* target);
  std::vector<std::string> skinProblems_;
  std::unique_ptr<DDFontSurface> problemFont_;
};
