# Lays out what the page's data package holds and what is served beside it:
#   STAGE/assets   the game's assets, its fonts (Fonts/) and sound effects (Sounds/), which
#                  the link packs into game.data and the page mounts at /assets
#   SITE/Sounds    the music loops, fetched by the page as it plays them
# Run with -DSOURCE -DFONTS -DSOUNDS -DSTAGE -DSITE; writes STAGE/stamp last.
file(REMOVE_RECURSE ${STAGE}/assets)
file(COPY ${SOURCE}/ DESTINATION ${STAGE}/assets)
file(GLOB fonts ${FONTS}/*.ttf)
file(COPY ${fonts} DESTINATION ${STAGE}/assets/Fonts)
file(GLOB effects ${SOUNDS}/*.wav)
list(FILTER effects EXCLUDE REGEX "/music_[^/]*\\.wav$")
file(COPY ${effects} ${SOUNDS}/sounds.json DESTINATION ${STAGE}/assets/Sounds)
file(GLOB music ${SOUNDS}/music_*.wav)
file(REMOVE_RECURSE ${SITE}/Sounds)
file(COPY ${music} DESTINATION ${SITE}/Sounds)
file(WRITE ${STAGE}/stamp "")
