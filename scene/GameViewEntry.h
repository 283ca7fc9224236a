#pragma once
// Brings the game view in for a round that was started away from it (the player's own puzzle, a
// shared link): the screens over the menu close, the game layer takes the touches, the camera
// glides down and the grid shows its tiles. Nothing moves when the game view is already up.
class GameController;

namespace WordPuzzles {
class LetterDisplayComponent;
}

namespace scene {

void EnterGameView(GameController& game, WordPuzzles::LetterDisplayComponent& grid);

}  // namespace scene
