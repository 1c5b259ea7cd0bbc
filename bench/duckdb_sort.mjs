// Sorts a delimited file by one column with DuckDB, as a user of DuckDB would
// sort it: every column read as text (so the order is the bytes of the key
// column, and every field is written back as it was read), written as CSV
// without a header, with the same delimiter.
//
// usage: node bench/duckdb_sort.mjs MODULES INPUT OUTPUT THREADS COLUMN
//   MODULES  the folder that @duckdb/node-api was installed into
//   COLUMN   the key column, numbered from 1
import { createRequire } from 'node:module';
import { resolve } from 'node:path';

const [modules, input, output, threads, column] = process.argv.slice(2);
if (column === undefined) {
  console.error('usage: node duckdb_sort.mjs MODULES INPUT OUTPUT THREADS COLUMN');
  process.exit(2);
}
const { DuckDBInstance } = createRequire(resolve(modules, 'package.json'))('@duckdb/node-api');

// A path inside an SQL string literal.
const literal = (text) => `'${text.replaceAll("'", "''")}'`;

const connection = await (await DuckDBInstance.create(':memory:')).connect();
await connection.run(`SET threads = ${Number(threads)}`);
// DuckDB names the columns of a file without a header column0, column1, ...
await connection.run(
  `COPY (SELECT * FROM read_csv(${literal(input)}, header = false, delim = ',', all_varchar = true)` +
    ` ORDER BY column${Number(column) - 1}) TO ${literal(output)} (FORMAT csv, HEADER false, DELIMITER ',')`,
);
connection.closeSync();
