-- Demo artisans of the maintained items, so "Load all Artisans for Item" and
-- the artisan finder's "Linked to item" have something to show. The demo has
-- no jobs of its own: they are created from the items due for maintenance.
INSERT INTO M_ARTISAN_ITEM (ItemID, Artisan) VALUES (1, 'ART1');
INSERT INTO M_ARTISAN_ITEM (ItemID, Artisan) VALUES (1, 'ART2');
INSERT INTO M_ARTISAN_ITEM (ItemID, Artisan) VALUES (2, 'ART2');
INSERT INTO M_ARTISAN_ITEM (ItemID, Artisan) VALUES (3, 'ART1');
