-- The base drill book: the drills that ship with the program (numbers
-- below 1000). Built into BaseDB.db at build time. Positions are twips on
-- the drill field (5055 x 3975, origin top left, y down); a figure's
-- position is the top-left corner of its 365 x 365 picture.
--
-- Figures (GnomeType 1), BaseGnomeNo: 0 standing attacker, 1 and 2 running
-- attackers (left, right), 3 flag, 4 cone, 5 standing defender, 6 and 7
-- running defenders, 8 ball.
-- Lines: GnomeType 2 rectangle, 3 straight line with an arrow head, 4 curve
-- through (MX, MY). PassType 0 solid (a run or dribble), 1 dashed (a
-- pass), 2 dotted (a shot or long ball).

-- 10 Dynamic Warm-Up Lines
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (10, 'Dynamic Warm-Up Lines',
  'Get bodies warm and loose with movement patterns across the width of the field before any ball work.',
  'Warmup',
  'Set two lines of four cones about 25 yards apart. One player stands at each left cone. On the coach''s call the players move to the far cone and jog back: high knees, butt kicks, skipping, side shuffle facing in, side shuffle facing out, backward jog, then a half-speed and a three-quarter-speed run. About six minutes in all.',
  'Stay tall and on the balls of the feet. Arms swing with the legs. Build the pace slowly; the last run is never a race. Use the walk back to talk about the day''s theme.',
  0, 'Fundamental');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (10, 1, 4, 1, 518, 618),
  (10, 1, 4, 2, 518, 1418),
  (10, 1, 4, 3, 518, 2218),
  (10, 1, 4, 4, 518, 3018),
  (10, 1, 4, 5, 4118, 618),
  (10, 1, 4, 6, 4118, 1418),
  (10, 1, 4, 7, 4118, 2218),
  (10, 1, 4, 8, 4118, 3018),
  (10, 1, 2, 9, 918, 618),
  (10, 1, 2, 10, 918, 1418),
  (10, 1, 2, 11, 918, 2218),
  (10, 1, 2, 12, 918, 3018);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (10, 3, 0, 1350, 800, 4000, 800, 0, 0, 0),
  (10, 3, 1, 1350, 1600, 4000, 1600, 0, 0, 0),
  (10, 3, 2, 1350, 2400, 4000, 2400, 0, 0, 0),
  (10, 3, 3, 1350, 3200, 4000, 3200, 0, 0, 0);

-- 20 Ball Mastery Square
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (20, 'Ball Mastery Square',
  'Many touches on the ball in a short time: every player with a ball, working on the feel for it with both feet.',
  'Warmup',
  'Mark a 20 x 20 yard square with four cones. Every player has a ball inside the square. Players dribble freely, and on the coach''s call do 30 seconds of a move: toe taps, sole rolls side to side, inside-outside touches, pull-backs, then dribble on. Rest 20 seconds between moves.',
  'Light touches, ball close, head up between touches so nobody collides. Use both feet and the sole. Praise the player who tries the new move, not only the one who does it fastest.',
  0, 'Fundamental');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (20, 1, 4, 1, 818, 518),
  (20, 1, 4, 2, 3868, 518),
  (20, 1, 4, 3, 818, 3118),
  (20, 1, 4, 4, 3868, 3118),
  (20, 1, 1, 5, 1518, 1118),
  (20, 1, 8, 6, 1768, 1318),
  (20, 1, 2, 7, 3018, 1018),
  (20, 1, 8, 8, 3268, 1218),
  (20, 1, 1, 9, 1918, 2318),
  (20, 1, 8, 10, 2168, 2518),
  (20, 1, 2, 11, 3118, 2418),
  (20, 1, 8, 12, 3368, 2618),
  (20, 1, 0, 13, 2318, 1718),
  (20, 1, 8, 14, 2568, 1868);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (20, 2, 0, 1000, 700, 4050, 3300, 0, 0, 0),
  (20, 4, 1, 1950, 1500, 2900, 1500, 2500, 1100, 0),
  (20, 4, 2, 2350, 2700, 3200, 2400, 2900, 3100, 0);

-- 30 Red Light, Green Light Dribbling
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (30, 'Red Light, Green Light Dribbling',
  'Dribbling with the ball under control and stopping it at once on a signal; a favourite game for the youngest players.',
  'Attacking',
  'Players line up on one side of a 30-yard area, each with a ball. The coach stands on the far side. "Green light": dribble towards the coach. "Yellow light": slow dribble with small touches. "Red light": stop the ball with the sole and freeze. A player whose ball rolls on goes back three steps. The first to reach the coach becomes the caller.',
  'Small touches keep the ball close enough to stop. Stop with the sole of the foot, body over the ball. Eyes up to see the coach''s signal. Add "turn around" as a signal once the players are good at stopping.',
  0, 'Fundamental');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (30, 1, 4, 1, 318, 418),
  (30, 1, 4, 2, 318, 3218),
  (30, 1, 4, 3, 4318, 418),
  (30, 1, 4, 4, 4318, 3218),
  (30, 1, 2, 5, 618, 818),
  (30, 1, 8, 6, 868, 968),
  (30, 1, 2, 7, 618, 1518),
  (30, 1, 8, 8, 868, 1668),
  (30, 1, 2, 9, 618, 2218),
  (30, 1, 8, 10, 868, 2368),
  (30, 1, 2, 11, 618, 2918),
  (30, 1, 8, 12, 868, 3068),
  (30, 1, 5, 13, 4118, 1818);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (30, 3, 0, 1300, 1150, 3900, 1150, 0, 0, 0),
  (30, 3, 1, 1300, 1850, 3900, 1850, 0, 0, 0),
  (30, 3, 2, 1300, 2550, 3900, 2550, 0, 0, 0),
  (30, 3, 3, 1300, 3250, 3900, 3250, 0, 0, 0);

-- 40 Sharks and Minnows
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (40, 'Sharks and Minnows',
  'Dribbling past pressure and shielding the ball, in a game children ask to play again and again.',
  'Attacking',
  'In a 25 x 30 yard area the minnows, each with a ball, start on one end line. One or two sharks without a ball stand in the middle. On "Go" the minnows try to dribble to the far end line. A shark that kicks a ball out of the area turns that minnow into a shark. Play until one minnow is left; that player starts as the shark next round.',
  'Look up to find the space between the sharks. Change speed and direction to go past a shark; shield with the body when a shark comes close. Keep the ball on the side away from the shark.',
  0, 'Match Related');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (40, 1, 2, 1, 718, 718),
  (40, 1, 8, 2, 968, 868),
  (40, 1, 2, 3, 718, 1518),
  (40, 1, 8, 4, 968, 1668),
  (40, 1, 2, 5, 718, 2318),
  (40, 1, 8, 6, 968, 2468),
  (40, 1, 2, 7, 718, 3018),
  (40, 1, 8, 8, 968, 3068),
  (40, 1, 6, 9, 2318, 1218),
  (40, 1, 7, 10, 2418, 2318);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (40, 2, 0, 600, 400, 4450, 3550, 0, 0, 0),
  (40, 4, 1, 1300, 1050, 3900, 1000, 2000, 700, 0),
  (40, 4, 2, 1300, 1850, 3900, 2000, 2200, 2000, 0),
  (40, 4, 3, 1300, 2650, 3900, 3000, 2000, 3300, 0);

-- 50 Cone Gates Dribble
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (50, 'Cone Gates Dribble',
  'Dribbling with quick changes of direction, using both feet, to find and pass through open gates.',
  'Attacking',
  'Set 8 to 10 gates, each two cones two yards apart, around a 30 x 30 yard area. Every player has a ball. Players dribble through as many gates as they can in 60 seconds, never the same gate twice in a row. Count the gates; play four rounds and try to beat your own score.',
  'Take a touch with every step when close to a gate, bigger touches into open space. Turn with the inside and the outside of both feet. Head up: a gate with another player in it is closed.',
  0, 'Fundamental');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (50, 1, 4, 1, 818, 718),
  (50, 1, 4, 2, 818, 1268),
  (50, 1, 4, 3, 2218, 418),
  (50, 1, 4, 4, 2768, 418),
  (50, 1, 4, 5, 3818, 918),
  (50, 1, 4, 6, 3818, 1468),
  (50, 1, 4, 7, 1218, 2518),
  (50, 1, 4, 8, 1768, 2518),
  (50, 1, 4, 9, 3118, 2318),
  (50, 1, 4, 10, 3118, 2868),
  (50, 1, 2, 11, 1518, 1518),
  (50, 1, 8, 12, 1718, 1668),
  (50, 1, 1, 13, 2918, 1418),
  (50, 1, 8, 14, 2718, 1568);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (50, 4, 0, 1900, 1850, 1000, 1200, 1200, 1600, 0),
  (50, 4, 1, 2900, 1750, 2700, 650, 3400, 1100, 0),
  (50, 3, 2, 1900, 1850, 1700, 2550, 0, 0, 0);

-- 60 Partner Passing Through Gates
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (60, 'Partner Passing Through Gates',
  'Accurate short passes with the inside of the foot and a first touch that sets up the next pass.',
  'Passing',
  'Pairs face each other ten yards apart with a gate of two cones between them. They pass through the gate with the inside of the foot: two touches (receive, pass), then one touch. After one minute the pairs move to a narrower gate or step further apart.',
  'Plant foot beside the ball, pointing at the partner. Strike through the middle of the ball with the ankle locked. Receive across the body with the foot the ball is going away from, and be on your toes before the ball arrives.',
  0, 'Fundamental');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (60, 1, 2, 1, 718, 1018),
  (60, 1, 8, 2, 968, 1118),
  (60, 1, 1, 3, 3918, 1018),
  (60, 1, 4, 4, 2318, 768),
  (60, 1, 4, 5, 2318, 1268),
  (60, 1, 2, 6, 718, 2518),
  (60, 1, 1, 7, 3918, 2518),
  (60, 1, 8, 8, 3668, 2618),
  (60, 1, 4, 9, 2318, 2268),
  (60, 1, 4, 10, 2318, 2768);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (60, 3, 0, 1350, 1300, 3900, 1300, 0, 0, 1),
  (60, 3, 1, 3700, 2800, 1200, 2800, 0, 0, 1);

-- 70 Triangle Passing
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (70, 'Triangle Passing',
  'Passing and moving to the next cone, so that players learn to follow their pass and open the body to receive.',
  'Passing',
  'Three cones form a triangle with 12-yard sides, with a player at each cone and a fourth player at the cone with the ball. Pass to the next cone and follow your pass to that cone. After two minutes change direction. Progress to one touch, and to passing to the player''s far foot.',
  'Receive with the back foot, open to the next target. Weight of the pass: firm enough to arrive, soft enough to control. Call the name of the player you pass to.',
  0, 'Match Related');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (70, 1, 4, 1, 1018, 2818),
  (70, 1, 4, 2, 3718, 2818),
  (70, 1, 4, 3, 2368, 618),
  (70, 1, 2, 4, 818, 3018),
  (70, 1, 0, 5, 1168, 3118),
  (70, 1, 8, 6, 1318, 2818),
  (70, 1, 1, 7, 3918, 3018),
  (70, 1, 0, 8, 2368, 318);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (70, 3, 0, 1600, 2900, 3700, 2900, 0, 0, 1),
  (70, 3, 1, 3800, 2750, 2700, 1050, 0, 0, 1),
  (70, 3, 2, 2400, 1050, 1300, 2750, 0, 0, 1),
  (70, 4, 3, 1350, 3300, 3650, 3300, 2400, 3600, 0);

-- 80 Wall Pass (Give and Go)
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (80, 'Wall Pass (Give and Go)',
  'The one-two: pass to a teammate, run past the defender and receive the return pass in behind.',
  'Passing',
  'A player dribbles at a cone that stands for a defender, passes to a wall player beside it and sprints past the cone to receive the first-time return pass, then dribbles through the end gate. The wall player rotates after five turns. Add a passive defender, then a real one.',
  'Pass and go at once: the run starts as the ball leaves the foot. The wall player passes into the space ahead of the runner, not at the feet. Dribble at the defender first to draw them in.',
  0, 'Match Related');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (80, 1, 2, 1, 518, 1818),
  (80, 1, 8, 2, 768, 1918),
  (80, 1, 4, 3, 2118, 1818),
  (80, 1, 0, 4, 2118, 818),
  (80, 1, 3, 5, 4018, 1518),
  (80, 1, 3, 6, 4018, 2318);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (80, 3, 0, 1150, 2050, 2050, 1200, 0, 0, 1),
  (80, 3, 1, 2500, 1200, 3300, 2000, 0, 0, 1),
  (80, 4, 2, 950, 2250, 3350, 2150, 2300, 2700, 0),
  (80, 3, 3, 3500, 2100, 4100, 2100, 0, 0, 0);

-- 90 Switching the Play
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (90, 'Switching the Play',
  'Longer driven passes across the field to move the ball away from a crowded side; for older players.',
  'Passing',
  'Two 10 x 10 yard boxes sit 30 yards apart, with three players in each box and one defender in the box with the ball. The three keep the ball from the defender and, after three passes, drive a long pass into the other box. A defender from the first box then runs across to defend there.',
  'Look up before the ball arrives to see the far box. Strike the ball with the laces, through its middle, body leaning slightly back for height. Receivers move to give a clear line for the long pass.',
  0, 'Match Conditions');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (90, 1, 2, 1, 518, 1318),
  (90, 1, 1, 2, 1218, 1318),
  (90, 1, 0, 3, 818, 2218),
  (90, 1, 8, 4, 1068, 2268),
  (90, 1, 7, 5, 868, 1718),
  (90, 1, 0, 6, 3518, 1318),
  (90, 1, 1, 7, 4118, 1418),
  (90, 1, 0, 8, 3818, 2218);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (90, 2, 0, 400, 1200, 1700, 2700, 0, 0, 0),
  (90, 2, 1, 3350, 1200, 4650, 2700, 0, 0, 0),
  (90, 3, 2, 1400, 2350, 3800, 1700, 0, 0, 1),
  (90, 3, 3, 1050, 1700, 3900, 1900, 0, 0, 0);

-- 100 Shooting Through the Cones
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (100, 'Shooting Through the Cones',
  'Striking the ball with the laces for power and accuracy, aiming low at the corners of the goal.',
  'Attacking',
  'Players line up 18 yards from a goal with a keeper, each with a ball. Two cones stand inside each post. A player dribbles two touches and shoots, aiming between a cone and its post, then fetches the ball and joins the line. Two points for a goal between cone and post, one for any other goal.',
  'Plant foot beside the ball, pointing at the target. Lock the ankle, toe down, and strike through the middle of the ball with the laces. Land on the shooting foot. Low shots in the corners beat young keepers most often.',
  0, 'Fundamental');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (100, 1, 3, 1, 4598, 1318),
  (100, 1, 3, 2, 4598, 2293),
  (100, 1, 4, 3, 4418, 1568),
  (100, 1, 4, 4, 4418, 2043),
  (100, 1, 6, 5, 4468, 1808),
  (100, 1, 2, 6, 1018, 1818),
  (100, 1, 8, 7, 1268, 1918),
  (100, 1, 0, 8, 618, 1818),
  (100, 1, 0, 9, 318, 1818);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (100, 2, 0, 4780, 1500, 4980, 2475, 0, 0, 0),
  (100, 3, 1, 1600, 2100, 2600, 2050, 0, 0, 0),
  (100, 3, 2, 2800, 2050, 4700, 1600, 0, 0, 2);

-- 110 Turn and Shoot
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (110, 'Turn and Shoot',
  'Receiving with back to goal, turning in one movement and shooting quickly before a defender closes.',
  'Attacking',
  'A server stands at the edge of the penalty area and passes into a striker who stands 15 yards out with back to goal. The striker turns with the first touch (inside hook, outside hook or drag back) and shoots. A defender starts behind the striker and gets active after the first three turns.',
  'Check your shoulder before the ball arrives. Open the body as you receive so the first touch goes towards goal. Shoot early; the defender is coming.',
  0, 'Match Related');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (110, 1, 3, 1, 4598, 1318),
  (110, 1, 3, 2, 4598, 2293),
  (110, 1, 6, 3, 4468, 1808),
  (110, 1, 1, 4, 3018, 1808),
  (110, 1, 0, 5, 1218, 1808),
  (110, 1, 8, 6, 1468, 1908),
  (110, 1, 7, 7, 3468, 2118);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (110, 2, 0, 4780, 1500, 4980, 2475, 0, 0, 0),
  (110, 3, 1, 1850, 2050, 2950, 2000, 0, 0, 1),
  (110, 4, 2, 3200, 2250, 3500, 2000, 3500, 2450, 0),
  (110, 3, 3, 3550, 1950, 4700, 2350, 0, 0, 2);

-- 120 Crossing and Finishing
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (120, 'Crossing and Finishing',
  'Wide players deliver crosses and forwards time runs to the near and far post to finish.',
  'Attacking',
  'A winger dribbles down the touchline to a cone and crosses into the penalty area. Two forwards start 25 yards out; one attacks the near post, one the far post. A keeper defends the goal. Rotate wide players and forwards every five turns; add a defender when the finishing is going well.',
  'Cross with the inside of the foot, across the keeper and away from them. Forwards arrive late and fast, not wait in the box. Near post: flick it on; far post: strike it back across the goal.',
  0, 'Match Conditions');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (120, 1, 3, 1, 4598, 1318),
  (120, 1, 3, 2, 4598, 2293),
  (120, 1, 6, 3, 4468, 1808),
  (120, 1, 4, 4, 3818, 218),
  (120, 1, 2, 5, 1618, 268),
  (120, 1, 8, 6, 1868, 368),
  (120, 1, 2, 7, 2418, 1518),
  (120, 1, 2, 8, 2418, 2318);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (120, 2, 0, 4780, 1500, 4980, 2475, 0, 0, 0),
  (120, 3, 1, 2250, 550, 3800, 450, 0, 0, 0),
  (120, 4, 2, 3950, 650, 3900, 1700, 4000, 1300, 1),
  (120, 3, 3, 2850, 1650, 3950, 1550, 0, 0, 0),
  (120, 4, 4, 2850, 2450, 4100, 2300, 3500, 2900, 0);

-- 130 Shadow Defending
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (130, 'Shadow Defending',
  'The defending stance: stay goal side, jockey at an angle and keep the attacker in front without diving in.',
  'Defending',
  'In a 10 x 20 yard channel an attacker dribbles slowly towards the end line while a defender moves backwards, staying two yards away in a side-on stance. First the defender just shadows, then tries to show the attacker to one side, then may tackle when the ball is too far from the attacker''s foot.',
  'Side-on, knees bent, weight on the balls of the feet. Close the space while the ball travels, slow down as it arrives. Watch the ball, not the attacker''s feet tricks. Tackle only when you are sure to win it.',
  0, 'Fundamental');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (130, 1, 2, 1, 1018, 1818),
  (130, 1, 8, 2, 1268, 1918),
  (130, 1, 6, 3, 2518, 1818);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (130, 2, 0, 800, 1200, 4250, 2800, 0, 0, 0),
  (130, 3, 1, 1700, 2100, 3800, 2100, 0, 0, 0),
  (130, 3, 2, 2950, 1800, 3900, 1800, 0, 0, 0);

-- 140 Goalkeeper Handling Ladder
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (140, 'Goalkeeper Handling Ladder',
  'Safe catching for keepers: the W catch for high balls, the basket for chest-high balls and the scoop for rollers.',
  'Defending',
  'The keeper stands in goal; the coach or a partner stands 8 yards out with a supply of balls. Serve ten of each: thrown above the head (W catch), kicked to the chest (basket catch), rolled along the ground (scoop). Then mix them. Rotate keepers after every round.',
  'Hands behind the ball, thumbs touching for the W. Body behind the hands. Bring the ball into the chest at once. On rollers go down on one knee so that the leg closes the gap.',
  0, 'Fundamental');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (140, 1, 3, 1, 4598, 1318),
  (140, 1, 3, 2, 4598, 2293),
  (140, 1, 5, 3, 4318, 1808),
  (140, 1, 0, 4, 3118, 1808),
  (140, 1, 8, 5, 3368, 1968),
  (140, 1, 8, 6, 3218, 2268),
  (140, 1, 8, 7, 3018, 2268);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (140, 2, 0, 4780, 1500, 4980, 2475, 0, 0, 0),
  (140, 3, 1, 3500, 1850, 4300, 1650, 0, 0, 1),
  (140, 3, 2, 3500, 2000, 4300, 2000, 0, 0, 1),
  (140, 3, 3, 3500, 2200, 4300, 2300, 0, 0, 2);

-- 150 Goalkeeper Diving Save
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (150, 'Goalkeeper Diving Save',
  'Getting the body across and down to save shots at the corners, with a safe landing on the side.',
  'Defending',
  'The keeper starts in the centre of the goal. A server 12 yards out shoots or throws to alternate corners. Start from the knees, then from a crouch, then standing. Give the keeper time to set before each ball.',
  'Step towards the ball before diving, lead with the hands, land on the side of the body, never on the elbows or the stomach. Top hand behind the ball, bottom hand on top of it. Get back up at once.',
  0, 'Match Related');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (150, 1, 3, 1, 4598, 1318),
  (150, 1, 3, 2, 4598, 2293),
  (150, 1, 6, 3, 4368, 1808),
  (150, 1, 0, 4, 2818, 1808),
  (150, 1, 8, 5, 3068, 1868);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (150, 2, 0, 4780, 1500, 4980, 2475, 0, 0, 0),
  (150, 3, 1, 3450, 2000, 4650, 1550, 0, 0, 2),
  (150, 3, 2, 3450, 2100, 4650, 2450, 0, 0, 2),
  (150, 4, 3, 4550, 2200, 4650, 2450, 4700, 2350, 0);

-- 160 Goalkeeper Distribution
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (160, 'Goalkeeper Distribution',
  'The keeper turns a save into an attack with a quick roll, throw or kick to an open teammate.',
  'Transition',
  'A keeper in goal and two wide players at the edges of the penalty area, with two targets at the halfway line. After a save the keeper distributes at once: a roll to the near wide player, an overarm throw to a far target, or a goal kick. The player who receives turns and passes on to a target.',
  'Look before you catch, so you already know where the ball is going. Roll like a bowling ball for short distances; throw overarm for longer ones. Wide players move wide and open their body to the field.',
  0, 'Match Related');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (160, 1, 3, 1, 93, 1318),
  (160, 1, 3, 2, 93, 2293),
  (160, 1, 5, 3, 318, 1808),
  (160, 1, 8, 4, 568, 1918),
  (160, 1, 2, 5, 1218, 518),
  (160, 1, 2, 6, 1218, 3118),
  (160, 1, 0, 7, 3618, 718),
  (160, 1, 0, 8, 3618, 2918);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (160, 2, 0, 75, 1500, 275, 2475, 0, 0, 0),
  (160, 3, 1, 900, 1900, 1350, 950, 0, 0, 1),
  (160, 3, 2, 900, 2200, 1350, 3050, 0, 0, 1),
  (160, 4, 3, 1650, 750, 3550, 900, 2700, 500, 1),
  (160, 3, 4, 1650, 3250, 3550, 3100, 0, 0, 1);

-- 170 Win It and Go
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (170, 'Win It and Go',
  'Reacting at the moment the ball changes hands: attack fast after winning it, chase back at once after losing it.',
  'Transition',
  'Two teams of four play keep-away in a 25 x 25 yard square, with a small goal outside the middle of each side line. A team that wins the ball scores by dribbling through either goal within six seconds; the team that lost it must win it back before then. Games of three minutes.',
  'The first three seconds after a change of possession decide it. Winners look forward first; losers press the ball at once, nearest player goes. Talk: "ours", "press", "drop".',
  0, 'Match Conditions');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (170, 1, 3, 1, 2218, 118),
  (170, 1, 3, 2, 2518, 118),
  (170, 1, 3, 3, 2218, 3468),
  (170, 1, 3, 4, 2518, 3468),
  (170, 1, 2, 5, 1218, 1018),
  (170, 1, 1, 6, 3318, 818),
  (170, 1, 0, 7, 1318, 2618),
  (170, 1, 2, 8, 3118, 2718),
  (170, 1, 8, 9, 1568, 2718),
  (170, 1, 6, 10, 2018, 1718),
  (170, 1, 7, 11, 2718, 1818),
  (170, 1, 5, 12, 2318, 2518),
  (170, 1, 6, 13, 3618, 1818);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (170, 2, 0, 900, 500, 4150, 3450, 0, 0, 0),
  (170, 3, 1, 1950, 2850, 2500, 3450, 0, 0, 0),
  (170, 3, 2, 2600, 2900, 2000, 3050, 0, 0, 0);

-- 180 Fitness Relay with the Ball
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (180, 'Fitness Relay with the Ball',
  'Short sprints with and without the ball, as a team relay; fitness work that children enjoy.',
  'Conditioning',
  'Teams of four line up behind a start cone. The first player dribbles around a cone 20 yards away, leaves the ball at the start and sprints to touch the far cone and back, then tags the next player. First team to finish wins. Play five rounds with a minute''s rest between.',
  'Keep the ball close at the turn. Sprint on the balls of the feet and drive the arms. Cheer your team on. Watch for players who tire and let them rest: this is a game, not a punishment.',
  0, 'Fundamental');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (180, 1, 4, 1, 518, 1018),
  (180, 1, 4, 2, 518, 2618),
  (180, 1, 4, 3, 4018, 1018),
  (180, 1, 4, 4, 4018, 2618),
  (180, 1, 2, 5, 768, 1018),
  (180, 1, 8, 6, 1018, 1118),
  (180, 1, 0, 7, 318, 818),
  (180, 1, 0, 8, 168, 1018),
  (180, 1, 2, 9, 768, 2618),
  (180, 1, 0, 10, 318, 2418),
  (180, 1, 0, 11, 168, 2618);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (180, 4, 0, 1400, 1300, 1400, 1050, 4600, 1200, 0),
  (180, 3, 1, 1200, 2800, 4000, 2800, 0, 0, 0);

-- 190 1 v 1 to Goal
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (190, '1 v 1 to Goal',
  'Attackers take on a defender and finish; builds the courage to run at defenders.',
  'Attacking',
  'A defender passes to an attacker 25 yards from goal and closes down. The attacker tries to beat the defender and score in the goal with a keeper. If the defender wins the ball, they counter into a small goal at the halfway line. Swap roles after every turn.',
  'Attack the defender''s front foot at speed, then change direction or pace. Use a feint before the move. Once past, get your body between the defender and the ball and finish early.',
  1, 'Individual (1 v 1)');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (190, 1, 3, 1, 4598, 1318),
  (190, 1, 3, 2, 4598, 2293),
  (190, 1, 6, 3, 4418, 1808),
  (190, 1, 2, 4, 1618, 1808),
  (190, 1, 8, 5, 1868, 1918),
  (190, 1, 5, 6, 3018, 1808),
  (190, 1, 3, 7, 218, 1518),
  (190, 1, 3, 8, 218, 2118);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (190, 2, 0, 4780, 1500, 4980, 2475, 0, 0, 0),
  (190, 3, 1, 3000, 2100, 2250, 2150, 0, 0, 1),
  (190, 4, 2, 2200, 2200, 3900, 2300, 3000, 2900, 0),
  (190, 3, 3, 3950, 2200, 4700, 1700, 0, 0, 2);

-- 200 1 v 1 Channel Defending
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (200, '1 v 1 Channel Defending',
  'Defending one against one in a narrow channel: delay, show the attacker to one side, then win the ball.',
  'Defending',
  'A channel 10 yards wide and 25 long with a cone gate at each end. The defender passes to the attacker at the far end and closes down. The attacker scores by dribbling through the defender''s gate; the defender scores by winning the ball and passing through the attacker''s gate.',
  'Close down fast while the ball is travelling, slow down as it arrives. Get side-on and show the attacker towards the touchline or onto the weaker foot. Be patient; tackle when the touch is heavy.',
  1, 'Individual (1 v 1)');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (200, 1, 4, 1, 518, 1418),
  (200, 1, 4, 2, 518, 2218),
  (200, 1, 4, 3, 4168, 1418),
  (200, 1, 4, 4, 4168, 2218),
  (200, 1, 1, 5, 918, 1818),
  (200, 1, 8, 6, 1118, 1918),
  (200, 1, 7, 7, 3718, 1818);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (200, 2, 0, 700, 1300, 4350, 2700, 0, 0, 0),
  (200, 3, 1, 3650, 2100, 1550, 2100, 0, 0, 1),
  (200, 3, 2, 3700, 1800, 2500, 1800, 0, 0, 0),
  (200, 4, 3, 1500, 2100, 3800, 2450, 2300, 2600, 0);

-- 210 2 v 1 Overlap Attack
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (210, '2 v 1 Overlap Attack',
  'Two attackers beat one defender by making him choose: pass, overlap and cross-over runs.',
  'Attacking',
  'Two attackers start on the halfway line with a ball, one defender waits at the top of the penalty area, a keeper is in goal. The attackers try to score within ten seconds. The ball carrier dribbles at the defender while the teammate overlaps or crosses behind. Rotate roles every turn.',
  'Ball carrier: drive at the defender to make them commit, then release. Supporting player: stay level or behind, call for the ball, and time the overlap. Pass into the space the runner is going to.',
  1, 'Small Group (2 v 1,2 v 2,3 v 2,3 v 3,etc/)');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (210, 1, 3, 1, 4598, 1318),
  (210, 1, 3, 2, 4598, 2293),
  (210, 1, 6, 3, 4468, 1808),
  (210, 1, 2, 4, 1318, 1318),
  (210, 1, 8, 5, 1568, 1418),
  (210, 1, 2, 6, 1318, 2518),
  (210, 1, 7, 7, 3118, 1718);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (210, 2, 0, 4780, 1500, 4980, 2475, 0, 0, 0),
  (210, 3, 1, 1950, 1650, 2900, 1750, 0, 0, 0),
  (210, 4, 2, 1750, 2700, 3650, 2700, 2600, 3300, 0),
  (210, 3, 3, 3050, 1900, 3700, 2550, 0, 0, 1),
  (210, 3, 4, 3850, 2500, 4700, 2250, 0, 0, 2);

-- 220 3 v 2 to Goal
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (220, '3 v 2 to Goal',
  'Using the extra player: width, support and quick passes to create a clear shot.',
  'Attacking',
  'Three attackers against two defenders and a keeper in half a field. The attackers start at the halfway line; the coach passes to one of them. They have fifteen seconds to score. If a defender wins the ball they score by passing through one of two gates at the halfway line.',
  'Make the field big: one player on each side, one in the middle. Keep the ball moving so the defenders have to shift. The free player is usually on the side away from the ball: look there first.',
  1, 'Small Group (2 v 1,2 v 2,3 v 2,3 v 3,etc/)');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (220, 1, 3, 1, 4598, 1318),
  (220, 1, 3, 2, 4598, 2293),
  (220, 1, 5, 3, 4468, 1808),
  (220, 1, 2, 4, 1418, 718),
  (220, 1, 0, 5, 1218, 1808),
  (220, 1, 8, 6, 1468, 1918),
  (220, 1, 2, 7, 1418, 2918),
  (220, 1, 6, 8, 2918, 1318),
  (220, 1, 7, 9, 2918, 2318),
  (220, 1, 4, 10, 118, 1018),
  (220, 1, 4, 11, 118, 1418),
  (220, 1, 4, 12, 118, 2218),
  (220, 1, 4, 13, 118, 2618);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (220, 2, 0, 4780, 1500, 4980, 2475, 0, 0, 0),
  (220, 3, 1, 1900, 2050, 1850, 1100, 0, 0, 1),
  (220, 3, 2, 1900, 900, 2900, 800, 0, 0, 0),
  (220, 3, 3, 2100, 1050, 2000, 2900, 0, 0, 1),
  (220, 3, 4, 2150, 3100, 3800, 2700, 0, 0, 0);

-- 230 2 v 2 Pressure and Cover
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (230, '2 v 2 Pressure and Cover',
  'Two defenders work as a pair: the nearest presses the ball, the other covers behind at an angle.',
  'Defending',
  'In a 20 x 25 yard area two attackers try to dribble over the defenders'' end line; two defenders try to stop them and score by passing into a small goal. Coach sends the ball in to the attackers. Play for one minute, then swap.',
  'First defender: press the ball and show it to one side. Second defender: two or three yards behind and to the side, close enough to help, far enough to see both attackers. Switch jobs when the ball is passed and talk: "I''ve got ball", "cover".',
  1, 'Small Group (2 v 1,2 v 2,3 v 2,3 v 3,etc/)');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (230, 1, 3, 1, 4168, 1518),
  (230, 1, 3, 2, 4168, 2118),
  (230, 1, 2, 3, 1118, 1118),
  (230, 1, 8, 4, 1368, 1218),
  (230, 1, 2, 5, 1118, 2518),
  (230, 1, 6, 6, 2518, 1318),
  (230, 1, 7, 7, 3068, 2018);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (230, 2, 0, 700, 600, 4350, 3400, 0, 0, 0),
  (230, 3, 1, 1700, 1500, 1600, 2500, 0, 0, 1),
  (230, 3, 2, 2550, 1700, 2000, 2500, 0, 0, 0),
  (230, 3, 3, 3250, 1950, 2950, 2300, 0, 0, 0);

-- 240 4 v 4 Four-Goal Game
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (240, '4 v 4 Four-Goal Game',
  'A small-sided game with two goals to attack and two to defend, so players learn to switch the point of attack.',
  'Attacking',
  'A 30 x 40 yard field with two small goals (two cones three yards apart) on each end line. Four against four, no keepers. A team scores by dribbling or passing through either goal it attacks. Games of four minutes; keep score over the session.',
  'If one goal is crowded, the other is open: look up and switch. Spread out when your team has the ball, get compact when it does not. Everyone attacks, everyone defends.',
  1, 'Small Group (2 v 1,2 v 2,3 v 2,3 v 3,etc/)');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (240, 1, 4, 1, 218, 718),
  (240, 1, 4, 2, 218, 1318),
  (240, 1, 4, 3, 218, 2268),
  (240, 1, 4, 4, 218, 2868),
  (240, 1, 4, 5, 4468, 718),
  (240, 1, 4, 6, 4468, 1318),
  (240, 1, 4, 7, 4468, 2268),
  (240, 1, 4, 8, 4468, 2868),
  (240, 1, 2, 9, 1318, 818),
  (240, 1, 0, 10, 1618, 1818),
  (240, 1, 8, 11, 1868, 1918),
  (240, 1, 2, 12, 1318, 2818),
  (240, 1, 1, 13, 2718, 1318),
  (240, 1, 6, 14, 2918, 818),
  (240, 1, 5, 15, 2818, 2218),
  (240, 1, 7, 16, 3418, 2818),
  (240, 1, 5, 17, 2418, 2718);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (240, 2, 0, 400, 300, 4650, 3650, 0, 0, 0),
  (240, 3, 1, 2250, 2000, 2800, 1650, 0, 0, 1),
  (240, 3, 2, 3000, 1400, 4500, 1200, 0, 0, 0);

-- 250 3 v 3 Small-Sided Game
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (250, '3 v 3 Small-Sided Game',
  'Three against three to goals with keepers: lots of touches, shots and defending in every minute of play.',
  'Defending',
  'A 25 x 35 yard field with a goal and keeper at each end. Three against three; after a goal the keeper restarts with a roll. No throw-ins: kick-ins. Play three-minute games and rotate teams so everyone plays and rests.',
  'Defending team: nearest player presses, the other two squeeze inside and mark. Win the ball and play forward at once. Keepers talk to their defenders.',
  1, 'Small Group (2 v 1,2 v 2,3 v 2,3 v 3,etc/)');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (250, 1, 3, 1, 4598, 1318),
  (250, 1, 3, 2, 4598, 2293),
  (250, 1, 3, 3, 93, 1318),
  (250, 1, 3, 4, 93, 2293),
  (250, 1, 5, 5, 318, 1808),
  (250, 1, 6, 6, 4418, 1808),
  (250, 1, 2, 7, 1218, 1018),
  (250, 1, 0, 8, 1818, 2118),
  (250, 1, 8, 9, 2068, 2218),
  (250, 1, 2, 10, 1318, 2918),
  (250, 1, 6, 11, 2718, 1418),
  (250, 1, 5, 12, 2618, 2418),
  (250, 1, 7, 13, 3318, 1818);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (250, 2, 0, 4780, 1500, 4980, 2475, 0, 0, 0),
  (250, 2, 1, 75, 1500, 275, 2475, 0, 0, 0),
  (250, 3, 2, 2500, 2350, 3300, 2700, 0, 0, 0),
  (250, 3, 3, 3450, 2650, 4700, 2200, 0, 0, 2);

-- 260 7 v 5 Build Out from the Back
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (260, '7 v 5 Build Out from the Back',
  'Playing out from the keeper through the defenders and midfield against a pressing team, instead of kicking it long.',
  'Attacking',
  'On a two-thirds field the keeper and six players play against five. The team with more players starts with the keeper and scores by dribbling or passing through one of two gates at the halfway line. The five score in the big goal. Restart with the keeper after each goal.',
  'Defenders split wide when the keeper has the ball. Show for the ball on an angle, not behind a defender. Use the keeper to switch sides. Play forward when you can, back when you must.',
  1, 'Large Group (6 v 4 through 11 v 11)');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (260, 1, 3, 1, 93, 1318),
  (260, 1, 3, 2, 93, 2293),
  (260, 1, 5, 3, 318, 1808),
  (260, 1, 8, 4, 568, 1918),
  (260, 1, 2, 5, 1118, 518),
  (260, 1, 2, 6, 1118, 3118),
  (260, 1, 0, 7, 1518, 1808),
  (260, 1, 1, 8, 2518, 918),
  (260, 1, 2, 9, 2518, 2718),
  (260, 1, 0, 10, 3218, 1808),
  (260, 1, 6, 11, 1818, 1118),
  (260, 1, 7, 12, 1818, 2518),
  (260, 1, 5, 13, 2418, 1808),
  (260, 1, 6, 14, 3318, 1018),
  (260, 1, 7, 15, 3318, 2618),
  (260, 1, 4, 16, 4418, 418),
  (260, 1, 4, 17, 4418, 1018),
  (260, 1, 4, 18, 4418, 2618),
  (260, 1, 4, 19, 4418, 3218);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (260, 2, 0, 75, 1500, 275, 2475, 0, 0, 0),
  (260, 3, 1, 900, 1900, 1250, 950, 0, 0, 1),
  (260, 3, 2, 1550, 700, 2500, 1000, 0, 0, 1),
  (260, 3, 3, 2950, 1150, 4400, 900, 0, 0, 0);

-- 270 Defending as a Compact Block
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (270, 'Defending as a Compact Block',
  'A team shape for defending: stay close together, move as one towards the ball and protect the middle.',
  'Defending',
  'Six defenders and a keeper defend a goal against six attackers who pass around the edge of a half field. The coach calls out when the ball moves; the defenders shift together towards the ball side. Attackers score in the goal, defenders by passing into one of two target players at the halfway line.',
  'Short distances between players: no more than ten yards. The whole block shifts when the ball moves, the far side tucks in. Press together on a bad touch or a back pass. Talk all the time.',
  1, 'Large Group (6 v 4 through 11 v 11)');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (270, 1, 3, 1, 4598, 1318),
  (270, 1, 3, 2, 4598, 2293),
  (270, 1, 5, 3, 4468, 1808),
  (270, 1, 6, 4, 3518, 1018),
  (270, 1, 5, 5, 3618, 1618),
  (270, 1, 5, 6, 3618, 2218),
  (270, 1, 7, 7, 3518, 2818),
  (270, 1, 6, 8, 2918, 1418),
  (270, 1, 7, 9, 2918, 2318),
  (270, 1, 2, 10, 1618, 318),
  (270, 1, 0, 11, 1418, 1318),
  (270, 1, 8, 12, 1668, 1418),
  (270, 1, 0, 13, 1418, 2318),
  (270, 1, 1, 14, 1618, 3318),
  (270, 1, 0, 15, 2218, 1808),
  (270, 1, 2, 16, 2418, 618),
  (270, 1, 0, 17, 118, 1018),
  (270, 1, 0, 18, 118, 2618);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (270, 2, 0, 4780, 1500, 4980, 2475, 0, 0, 0),
  (270, 3, 1, 2100, 1550, 2600, 950, 0, 0, 1),
  (270, 3, 2, 3500, 1300, 3100, 1050, 0, 0, 0),
  (270, 3, 3, 3050, 1750, 2800, 1300, 0, 0, 0);

-- 280 Cool-Down and Stretch Circle
INSERT INTO DrillBook (DrillID, DrillName, Description, Discipline, Explanation, Development, DrillType, Stage) VALUES (280, 'Cool-Down and Stretch Circle',
  'An easy jog and stretches in a circle at the end of practice, with time to talk about what was learned.',
  'Warmup',
  'The team jogs two slow laps around the grid, then forms a circle around the coach. Hold each stretch for 20 seconds: calves, thighs front and back, groin, hips. While stretching, each player says one thing they did well today.',
  'Slow and calm: no bouncing in a stretch. Drink water. Finish on a good word for every player.',
  0, 'Fundamental');
INSERT INTO DrillData (DrillID, GnomeType, BaseGnomeNo, FieldGnomeNo, GnomeXPos, GnomeYPos) VALUES
  (280, 1, 0, 1, 2343, 1808),
  (280, 1, 2, 2, 2343, 718),
  (280, 1, 1, 3, 3268, 1268),
  (280, 1, 2, 4, 3268, 2368),
  (280, 1, 1, 5, 2343, 2918),
  (280, 1, 2, 6, 1418, 2368),
  (280, 1, 1, 7, 1418, 1268);
INSERT INTO DrillData (DrillID, GnomeType, FieldGnomeNo, X1, Y1, X2, Y2, MX, MY, PassType) VALUES
  (280, 4, 0, 1200, 1000, 3850, 1000, 2525, 300, 0),
  (280, 4, 1, 3850, 3000, 1200, 3000, 2525, 3700, 0);
