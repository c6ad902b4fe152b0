/* An Olmero archive made of the cases the import must get right: NULLs
   where each rule allows them, texts in UTF-8 and in Windows-1252 (written
   as x'..' bytes), apostrophes, booleans padded with blanks, timestamps with
   fractions of a second, identifiers out of order, negative or missing. */

/* VAT rates: ESENTE of the source plays no part, the destination gets F. */
INSERT INTO TAB_IVA VALUES (22, 'IVA 22%', 22, 'F', NULL, 'T', '22');
INSERT INTO TAB_IVA VALUES (10, 'IVA ridotta 10% - attivit' || x'E0' || ' turistiche', 10, 'T  ', 'N2.1', 'F', NULL);
INSERT INTO TAB_IVA VALUES (74, 'Esente art. 74 - editoria, società', NULL, 'F ', 'N4', NULL, NULL);
INSERT INTO TAB_IVA VALUES (5, NULL, 5.5, 'T', NULL, 'T', NULL);

/* Payment terms with identifiers 3, 7, 5. */
INSERT INTO TAB_COND_PAG VALUES (3, 'Rimessa diretta', 0, 'F', 100, NULL,
  NULL, 'F', NULL, NULL, NULL, 'F', NULL, NULL, NULL, 'F', NULL, NULL, 'F', 'MP01');
INSERT INTO TAB_COND_PAG VALUES (7, 'Ri.Ba. 30/60/90 gg d.f.f.m.', 30, 'T', 33.33, 10,
  60, 'T', 33.33, 10, 90, 'T ', 33.34, 10, NULL, 'F', NULL, NULL, 'T', 'MP12');
INSERT INTO TAB_COND_PAG VALUES (5, 'Bonifico 30 gg', 30, 'F', 100, 0,
  NULL, 'F', NULL, NULL, NULL, 'F', NULL, NULL, NULL, 'F', NULL, NULL, 'F', NULL);

/* Producers with negative identifiers only: the generator restarts at 0. */
INSERT INTO TAB_PRODUTTORI VALUES (-1, 'Fratelli D''Angelo');
INSERT INTO TAB_PRODUTTORI VALUES (-5, NULL);

/* Carriers. */
INSERT INTO TAB_VETTORI VALUES (1, 'Trasporti Sant''Agata', 'Via Roma 1', NULL, '95100 Catania (CT)', '01234567890', 'CT/1234');
INSERT INTO TAB_VETTORI VALUES (10, 'Corriere Espresso Nicolò', NULL, NULL, NULL, NULL, NULL);
INSERT INTO TAB_VETTORI VALUES (2, 'Spedizioni Citt' || x'E0' || ' di Castello', '', '', '', '', '');

/* Customers and suppliers with identifiers 4, 12, 9. RITENUTA of the source
   plays no part. */
INSERT INTO CLI_FOR VALUES (4, 'C', 'Caffè Città', 'Caffè Città S.n.c.', 'di Rossi & C.',
  'Piazza Duomo, 1', NULL, '20121', 'Milano', 'MI', 'Italia', '01234567891', '01234567891',
  '02 1234567', NULL, NULL, 2, 'Consegna solo al mattino', 'Bar', 7, 'Banca Popolare', NULL,
  'F', 'info@caffecitta.it', '05034', '01600', 22, 'T', 'F', 5, 2.5, 10, 1,
  'Caffè Città S.n.c.', NULL, 'Via Dante, 3', NULL, '20121', 'Milano', 'MI', 'Italia',
  '0000000', NULL, 'T', '2019-03-01 09:15:30.1250');
INSERT INTO CLI_FOR VALUES (12, 'F', 'D''Angelo', 'Fratelli D''Angelo S.p.A.', NULL,
  'Via Sant''Agata, 12', 'Zona industriale', '95100', 'Catania', 'CT', 'Italia', '09876543210', NULL,
  '095 765432', '095 765433', '095 765434', NULL, NULL, NULL, NULL, NULL, NULL,
  'F  ', NULL, NULL, NULL, NULL, 'F', 'T', NULL, NULL, NULL, NULL,
  NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
  NULL, 'dangelo@pec.it', 'F', NULL);
INSERT INTO CLI_FOR VALUES (9, 'C', 'Forl' || x'EC' || ' Ricambi', 'Ricambi Forl' || x'EC', NULL,
  'Corso della Repubblica, 8', NULL, '47121', 'Forl' || x'EC', 'FC', NULL, NULL, 'RSSMRA80A01D704X',
  NULL, NULL, NULL, 3, 'Note con a capo
e seconda riga', 'Officina', 5, NULL, NULL,
  'T', NULL, NULL, NULL, 10, 'F', 'F', 0, 0, 0, 2,
  NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
  NULL, NULL, NULL, NULL);

/* Items: one with every quantity and cost NULL. */
INSERT INTO MAGAZZINO VALUES ('CAF-001', 'CAFFE', 'Caffè in grani 1 kg', 22, 'KG',
  120.5, 10, 30, 25, 20, 15, 20, 50, 6, 'Scaffale A/1', 2, 'Miscela 80% arabica', 'T',
  -1, 12.4, 10.9, 2.5);
INSERT INTO MAGAZZINO VALUES ('L''OR-02', NULL, 'Tazzine L''Oréal', 10, 'PZ',
  NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'F',
  NULL, NULL, NULL, NULL);
INSERT INTO MAGAZZINO VALUES ('ZUC-' || x'C8', 'ZUCCHERO', 'Zucchero di canna ' || x'E0' || ' la carte', 4, 'KG',
  -3, 0, 0, 0, 0, 0, 0, 0, 1, '', 1, '', 'F',
  NULL, 0.8, 0.75, 0);

/* Barcodes with identifiers 1, 2 and 250. */
INSERT INTO MAG_BARCODE VALUES (1, 'CAF-001', '8001234567890');
INSERT INTO MAG_BARCODE VALUES (250, 'ZUC-' || x'C8', '8009876543217');
INSERT INTO MAG_BARCODE VALUES (2, 'L''OR-02', NULL);

/* Bills of materials: SEQUENZA is text. */
INSERT INTO DISTINTE_MAGAZZINO VALUES (8, '010', 'CAF-001', 'ZUC-' || x'C8', 0.25);
INSERT INTO DISTINTE_MAGAZZINO VALUES (6, NULL, 'CAF-001', 'L''OR-02', NULL);

/* Stock journal. */
INSERT INTO GIORNALE_MAGAZZINO VALUES (1, 'CAF-001', 100, '2024-02-29 10:11:12.3456',
  '2024-03-01 08:00:00.0001', 1, 'DDT 15/2024', '2024-02-28 00:00:00', 12, 10.9);
INSERT INTO GIORNALE_MAGAZZINO VALUES (2, 'CAF-001', -2.5, '2024-03-05 07:08:09.0012',
  '2024-03-05 07:08:09', 2, NULL, NULL, 4, NULL);
INSERT INTO GIORNALE_MAGAZZINO VALUES (3, 'ZUC-' || x'C8', 6, '1999-12-31 23:59:59.9999',
  NULL, NULL, '', NULL, NULL, 0.75);
/* Times that the clock of Rome skips (spring) and repeats (autumn). */
INSERT INTO GIORNALE_MAGAZZINO VALUES (4, 'CAF-001', 1, '2023-03-26 02:30:00.5000',
  '2023-10-29 02:30:00', 1, 'DDT 1', '2023-03-26 02:00:00', 12, 11);

/* Item-supplier links: COD_P_FORN NULL, empty, present, not UTF-8. */
INSERT INTO LINK_MAGAZZINO_FORNITORI VALUES (1, 12, 'CAF-001', 10, 5, NULL, 'D-1001', 'T  ',
  '2024-02-29 10:11:12.3456', 10.9);
INSERT INTO LINK_MAGAZZINO_FORNITORI VALUES (2, 12, NULL, NULL, NULL, NULL, NULL, 'F', NULL, NULL);
INSERT INTO LINK_MAGAZZINO_FORNITORI VALUES (3, 12, 'ZUC-' || x'C8', 0, 0, 0, '', 'F  ', NULL, 0.75);
INSERT INTO LINK_MAGAZZINO_FORNITORI VALUES (7, 9, 'L''OR-02', 2.5, NULL, NULL, 'Z' || x'E0' || '-7', 'T', NULL, NULL);

/* Print layouts: identifiers up to 40 and, in the second table, up to 55. */
INSERT INTO STAMPA_PERSONALIZZATA VALUES (40, 1, 'T', 1, 'Ragione sociale', 10, 20, 110, 20,
  'T', 'F', 'I', 'F', 40, 0, 'F');
INSERT INTO STAMPA_PERSONALIZZATA VALUES (12, 2, 'R', 3, NULL, NULL, NULL, NULL, NULL,
  'F', 'T', NULL, NULL, NULL, NULL, 'T');
INSERT INTO STAMPA_PERSONALIZZATA2 VALUES (55, 1, 80, 82, 250, 252);
INSERT INTO STAMPA_PERSONALIZZATA2 VALUES (3, 2, NULL, NULL, NULL, NULL);

/* Company settings; values repeat from one column to the next. */
INSERT INTO QVER00 VALUES (1, '3.4', 'X', '<ditta><nome>Caffè Città</nome></ditta>', 'logo ditta.bmp',
  300, 300, 300,
  'Caffè Città S.n.c.', 'Piazza Duomo, 1', '20121 Milano', NULL, '01234567891',
  'Caffè Città S.n.c.', 'Piazza Duomo, 1', '20121 Milano', NULL, '01234567891',
  'Sant''Agata S.r.l.', NULL, NULL, NULL, NULL,
  'Milano', 'Milano', 'Mario Rossi', 'SSNN',
  '05034', '01600', NULL, 'ABC12', 'Caffè Città S.n.c.', '01234567891',
  'firma.png', 300, 300, 300, 0, 0);
INSERT INTO QVER00 (ID, VERSIONE_ARCHIVI) VALUES (2, 'altro');
