#pragma once
// Builds the screen layer that lives for the whole app: a "ViewManager" object with its
// screen root child and the screen templates it clones. The app and the scene builders
// call it with the first scene; a later call makes a copy that destroys itself once it
// comes alive, leaving the first one in charge.

namespace Brisvane {

class ViewManager;

// Returns the live manager: the new one, or the first one when the new copy has already
// destroyed itself (the current scene is running). Inside a scene builder the objects come
// alive with the scene, so the new manager is returned and sorts itself out then.
ViewManager* CreateViewManagerObject();

}  // namespace Brisvane
